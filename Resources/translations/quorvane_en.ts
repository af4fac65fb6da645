<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AppCommandClient</name>
    <message numerus="yes">
        <source>Quorvane did not answer within %Ln second(s) (it may be stopped or busy); nothing was asked of it, so trying again is safe</source>
        <translation>
            <numerusform>Quorvane did not answer within %Ln second (it may be stopped or busy); nothing was asked of it, so trying again is safe</numerusform>
            <numerusform>Quorvane did not answer within %Ln seconds (it may be stopped or busy); nothing was asked of it, so trying again is safe</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeskTexts</name>
    <message numerus="yes">
        <source>%Ln item(s)</source>
        <translation>
            <numerusform>%Ln item</numerusform>
            <numerusform>%Ln items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Its %Ln file(s) go to the Trash with it, where you can recover them until you empty it.</source>
        <translation>
            <numerusform>Its %Ln file goes to the Trash with it, where you can recover it until you empty it.</numerusform>
            <numerusform>Its %Ln files go to the Trash with it, where you can recover them until you empty it.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln yr. ago</source>
        <translation>
            <numerusform>%Ln yr. ago</numerusform>
            <numerusform>%Ln yr. ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln mo. ago</source>
        <translation>
            <numerusform>%Ln mo. ago</numerusform>
            <numerusform>%Ln mo. ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln wk. ago</source>
        <translation>
            <numerusform>%Ln wk. ago</numerusform>
            <numerusform>%Ln wk. ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln day(s) ago</source>
        <translation>
            <numerusform>%Ln day ago</numerusform>
            <numerusform>%Ln days ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln hr. ago</source>
        <translation>
            <numerusform>%Ln hr. ago</numerusform>
            <numerusform>%Ln hr. ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln min. ago</source>
        <translation>
            <numerusform>%Ln min. ago</numerusform>
            <numerusform>%Ln min. ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln sec. ago</source>
        <translation>
            <numerusform>%Ln sec. ago</numerusform>
            <numerusform>%Ln sec. ago</numerusform>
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
        <source>%Ln item(s) stayed in their desktop&apos;s folder</source>
        <translation>
            <numerusform>%Ln item stayed in its desktop&apos;s folder</numerusform>
            <numerusform>%Ln items stayed in their desktop&apos;s folder</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln item(s) stayed where they were</source>
        <translation>
            <numerusform>%Ln item stayed where it was</numerusform>
            <numerusform>%Ln items stayed where they were</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorvane::TemporaryRow</name>
    <message numerus="yes">
        <source>%Ln day(s)</source>
        <translation>
            <numerusform>%Ln day</numerusform>
            <numerusform>%Ln days</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorvane::WorkspaceCreateSheet</name>
    <message numerus="yes">
        <source>%Ln day(s)</source>
        <translation>
            <numerusform>%Ln day</numerusform>
            <numerusform>%Ln days</numerusform>
        </translation>
    </message>
</context>
</TS>
