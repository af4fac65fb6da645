<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>DeskTexts</name>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n item</numerusform>
            <numerusform>%n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Its %n file(s) go to the Trash with it, where you can recover them until you empty it.</source>
        <translation>
            <numerusform>Its %n file goes to the Trash with it, where you can recover it until you empty it.</numerusform>
            <numerusform>Its %n files go to the Trash with it, where you can recover them until you empty it.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n yr. ago</source>
        <translation>
            <numerusform>%n yr. ago</numerusform>
            <numerusform>%n yr. ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mo. ago</source>
        <translation>
            <numerusform>%n mo. ago</numerusform>
            <numerusform>%n mo. ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n wk. ago</source>
        <translation>
            <numerusform>%n wk. ago</numerusform>
            <numerusform>%n wk. ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>%n day ago</numerusform>
            <numerusform>%n days ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hr. ago</source>
        <translation>
            <numerusform>%n hr. ago</numerusform>
            <numerusform>%n hr. ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n min. ago</source>
        <translation>
            <numerusform>%n min. ago</numerusform>
            <numerusform>%n min. ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sec. ago</source>
        <translation>
            <numerusform>%n sec. ago</numerusform>
            <numerusform>%n sec. ago</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StatusMenuModel</name>
    <message numerus="yes">
        <source>%Ln out</source>
        <comment>items taken off the Desktop</comment>
        <translation>
            <numerusform>%Ln out</numerusform>
            <numerusform>%Ln out</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln in</source>
        <comment>items brought onto the Desktop</comment>
        <translation>
            <numerusform>%Ln in</numerusform>
            <numerusform>%Ln in</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SwitchCoordinator</name>
    <message numerus="yes">
        <source>%n item(s) stayed in their desktop&apos;s folder</source>
        <translation>
            <numerusform>%n item stayed in its desktop&apos;s folder</numerusform>
            <numerusform>%n items stayed in their desktop&apos;s folder</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) stayed where they were</source>
        <translation>
            <numerusform>%n item stayed where it was</numerusform>
            <numerusform>%n items stayed where they were</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorvane::TemporaryRow</name>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorvane::WorkspaceCreateSheet</name>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
</context>
</TS>
