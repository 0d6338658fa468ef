<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_CA">
<context>
    <name>core</name>
    <message>
        <source>Hello</source>
        <translation>Bonjour (fr_ca)</translation>
    </message>
</context>
</TS>
