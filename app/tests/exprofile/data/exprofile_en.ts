<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>Offene Beziehung</source>
        <translation>Open relationship</translation>
    </message>
    <message>
        <source>Verheiratet</source>
        <translation>Married</translation>
    </message>
</context>
</TS>
