<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>VExtendedProfileDefinition::profileTypeToString</name>
    <message>
        <source>Twirl chat</source>
        <comment>name of a type of an extended profile</comment>
        <translation>Twirl-Chat</translation>
    </message>
</context>
<context>
    <name>VExtendedProfileDefinition::fieldIdToString</name>
    <message>
        <source>Birthday</source>
        <comment>name of a field of an extended profile</comment>
        <translation>Geburtstag</translation>
    </message>
    <message>
        <source>Family status</source>
        <comment>name of a field of an extended profile</comment>
        <translation>Familienstand</translation>
    </message>
</context>
</TS>
