#!/usr/bin/env python3
"""Writes a fresh profile for the demo account of the local test service (vtestserviced --demo).

    make-demo-profile.py <data folder>

<data folder> is what XDG_DATA_HOME will be for the program. The profile holds one saved login,
12345, with automatic login, activated and with the complete-data wizard already shown (else the
registration and complete-data wizards would run first), and it is the last account. The password
is written as the older "pw" value, the MD5 digest of "demo-password" that the program sends;
the program moves it into the keyring at its first start and takes it out of the file.
"""
import hashlib
import os
import sys

ACCOUNT = "12345"
PASSWORD = b"demo-password"


def ini_bytes(data: bytes) -> str:
    # Every byte as a two-digit \x escape: each is followed by a backslash or the closing
    # parenthesis, so no reader can take a following character for part of the number.
    return "@ByteArray(" + "".join("\\x%02x" % b for b in data) + ")"


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    settings = os.path.join(sys.argv[1], "vorlyn", "settings")
    os.makedirs(settings, mode=0o700, exist_ok=True)
    digest = hashlib.md5(PASSWORD).digest()
    lines = [
        "[login]",
        "usernames=" + ACCOUNT,
        "lastAccount=" + ACCOUNT,
        "",
        "[" + ACCOUNT + "]",
        "email=demo@example.org",
        "languageid=0",
        "activated=true",
        "completewizarddisplayd=true",
        "autologin=true",
        "status=1",
        "pw=" + ini_bytes(digest),
        "",
    ]
    path = os.path.join(settings, "core.ini")
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "w") as out:
        out.write("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
