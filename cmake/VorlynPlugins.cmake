# Plug-ins and their signatures.
#
# vorlyn_add_plugin(<target> [CLASS_NAME <class>] SOURCES <files...> [LIBS <targets...>]
#                   [OUTPUT_DIRECTORY <dir>])
#     Builds a Qt plug-in (a MODULE library, lib<target>.so) and signs it.
# vorlyn_sign_plugin(<target>)
#     Signs the built library after every link: "<file>.info" beside it holds the RSA-3072
#     SHA-256 (PKCS#1 v1.5) signature over the whole file as hexadecimal text.
#
# The signing key pair is made once per build tree, in <build>/signing/ (0700), and never leaves
# it; vcore embeds the public half (VORLYN_PLUGIN_PUBLIC_KEY) as ":/keypublic.pem". A plug-in
# built in one build tree is therefore refused by the program of another.
#
# Run as a script (cmake -P) this file does the signing itself:
#     cmake -DOPENSSL=<openssl> -DKEY=<private key> -DFILE=<library> -P VorlynPlugins.cmake

if(CMAKE_SCRIPT_MODE_FILE)
    set(signature "${FILE}.sig.tmp")
    execute_process(COMMAND "${OPENSSL}" dgst -sha256 -sign "${KEY}"
                            -sigopt rsa_padding_mode:pkcs1 -out "${signature}" "${FILE}"
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        file(REMOVE "${signature}")
        message(FATAL_ERROR "Cannot sign ${FILE}")
    endif()
    file(READ "${signature}" hex HEX)
    file(REMOVE "${signature}")
    file(WRITE "${FILE}.info.tmp" "${hex}\n")
    file(RENAME "${FILE}.info.tmp" "${FILE}.info")
    return()
endif()

include_guard(GLOBAL)

find_program(VORLYN_OPENSSL_EXECUTABLE openssl REQUIRED)

set(VORLYN_SIGNING_DIR ${CMAKE_BINARY_DIR}/signing)
set(VORLYN_PLUGIN_SIGNING_KEY ${VORLYN_SIGNING_DIR}/signing-key.pem)
set(VORLYN_PLUGIN_PUBLIC_KEY ${VORLYN_SIGNING_DIR}/keypublic.pem)
set(VORLYN_PLUGINS_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

# vorlyn_make_key_pair(<private key file> <public key file>)
# Makes an RSA-3072 key pair unless the private key exists already; the files are written aside
# and renamed, so an interrupted run leaves no half key behind.
function(vorlyn_make_key_pair private public)
    get_filename_component(dir ${private} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CHMOD ${dir} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    if(NOT EXISTS ${private})
        message(STATUS "Making RSA-3072 key pair ${private}")
        execute_process(COMMAND ${VORLYN_OPENSSL_EXECUTABLE} genpkey -algorithm RSA
                                -pkeyopt rsa_keygen_bits:3072 -out ${private}.tmp
                        RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "openssl cannot make the key ${private}")
        endif()
        file(CHMOD ${private}.tmp PERMISSIONS OWNER_READ OWNER_WRITE)
        file(RENAME ${private}.tmp ${private})
        file(REMOVE ${public})
    endif()
    if(NOT EXISTS ${public})
        execute_process(COMMAND ${VORLYN_OPENSSL_EXECUTABLE} pkey -in ${private} -pubout
                                -out ${public}.tmp
                        RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "openssl cannot write the public key ${public}")
        endif()
        file(RENAME ${public}.tmp ${public})
    endif()
endfunction()

vorlyn_make_key_pair(${VORLYN_PLUGIN_SIGNING_KEY} ${VORLYN_PLUGIN_PUBLIC_KEY})

function(vorlyn_sign_plugin target)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DOPENSSL=${VORLYN_OPENSSL_EXECUTABLE}
                -DKEY=${VORLYN_PLUGIN_SIGNING_KEY} -DFILE=$<TARGET_FILE:${target}>
                -P ${VORLYN_PLUGINS_SCRIPT}
        COMMENT "Signing $<TARGET_FILE_NAME:${target}>"
        VERBATIM)
    # A new key relinks the plug-in, so it is signed again.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${VORLYN_PLUGIN_SIGNING_KEY})
endfunction()

function(vorlyn_add_plugin target)
    cmake_parse_arguments(P "" "CLASS_NAME;OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
    if(NOT P_CLASS_NAME)
        set(P_CLASS_NAME ${target})
    endif()
    # Qt 6.4's qt_add_plugin drops sources given to it: add them afterwards.
    qt_add_plugin(${target} CLASS_NAME ${P_CLASS_NAME})
    target_sources(${target} PRIVATE ${P_SOURCES})
    target_link_libraries(${target} PRIVATE ${P_LIBS})
    if(P_OUTPUT_DIRECTORY)
        set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${P_OUTPUT_DIRECTORY})
    endif()
    vorlyn_sign_plugin(${target})
endfunction()
