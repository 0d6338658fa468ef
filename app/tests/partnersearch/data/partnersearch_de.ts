<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>VExtendedProfileDefinition::genderToString</name>
    <message>
        <source>Not specified</source>
        <comment>gender in profilpage of searchdialog</comment>
        <translation>Keine Angabe</translation>
    </message>
    <message>
        <source>Male</source>
        <comment>gender in profilpage of searchdialog</comment>
        <translation>Männlich</translation>
    </message>
    <message>
        <source>Female</source>
        <comment>gender in profilpage of searchdialog</comment>
        <translation>Weiblich</translation>
    </message>
</context>
<context>
    <name>VExtendedProfileDefinition::ageChoices</name>
    <message>
        <source>18 - 22</source>
        <comment>entry in age comboboxes</comment>
        <translation>18 bis 22</translation>
    </message>
    <message>
        <source>60 and older</source>
        <comment>entry in age comboboxes</comment>
        <translation>60 und älter</translation>
    </message>
</context>
</TS>
