#!/usr/bin/python3
"""Reads what assistive technology reads of the application (accessible_tree.py's lines on stdin)
and fails on a text of one of its windows that a pseudo-translation did not reach, and on a
control that overflows its window sideways or a page that scrolls sideways.
A text counts as translated when it is bracketed ("[" … "]", the menu's padding after it aside);
the user's own words (given with --own), numbers, dates and shortcuts are not texts to translate.
Usage: pseudo_check.py (--window TITLE | --menu) [--own WORD]...   prints each finding, exits 1 if any"""
import re
import sys

# The roles whose names are texts the application wrote; a field's text is the user's.
TEXT_ROLES = {'label', 'push button', 'check box', 'radio button', 'toggle button', 'page tab', 'list item',
              'menu item', 'check menu item', 'radio menu item', 'combo box', 'heading', 'static', 'spin button',
              'tool tip', 'dialog', 'frame', 'window', 'tool bar', 'group box', 'panel', 'section'}
# A shortcut ("Ctrl+Alt+D", "Super+Page Down"), a number, a count of percent or a date: no words.
NOT_WORDS = re.compile(r'^[\s\d.,:;%/+\-–—()·…]*$|^(?:(?:Ctrl|Alt|Shift|Super|Meta)\+)+.+$|^\d{1,2}\.\s*\S+\.?\s*\d{4}$')
# The footer's name and version of the application: a name, not a text.
VERSION = re.compile(r'^QUORVANE \S+')
# What the locale writes itself: a month and its year, a day of the month ("13. Dez."), a
# weekday's initial.
LOCALE_DATE = re.compile(r'^\S+ \d{4}$|\b\d{1,2}\.\s|^\w$')


def parse(line):
    depth = (len(line) - len(line.lstrip(' '))) // 2
    fields = line.strip().split('|')
    box = tuple(int(value) for value in fields[-1].split(','))
    return depth, fields[0], '|'.join(fields[1:-1]), box


def translated(name):
    text = name.strip().strip('\u00a0').strip()
    return text.startswith('[') and text.endswith(']')


def main(arguments):
    window, menu, own = None, False, set()
    while arguments:
        option = arguments.pop(0)
        if option == '--window':
            window = arguments.pop(0)
        elif option == '--menu':
            menu = True
        elif option == '--own':
            own.add(arguments.pop(0))
    findings = []
    inside = False
    frame = None
    seen = 0
    for line in sys.stdin:
        if not line.strip():
            continue
        depth, role, name, box = parse(line)
        if depth <= 1:
            inside = menu and role == 'menu' or not menu and name == window
            frame = box if inside else None
            if inside:
                seen += 1
            continue
        if not inside:
            continue
        x, y, w, h = box
        if role == 'scroll bar' and w > h and w > 0:
            findings.append('a page scrolls sideways: %s' % line.strip())
        if w > 0 and frame and frame[2] > 0 and (x < frame[0] - 1 or x + w > frame[0] + frame[2] + 1):
            findings.append('past the window\'s side (%d..%d of %d..%d): %s'
                            % (x, x + w, frame[0], frame[0] + frame[2], line.strip()))
        if role not in TEXT_ROLES or not name.strip():
            continue
        text = name.strip().strip('\u00a0').strip()
        if translated(name) or text in own or NOT_WORDS.match(text) or VERSION.match(text) or LOCALE_DATE.search(text):
            continue
        findings.append('not translated: %s' % line.strip())
    if not seen:
        findings.append('no %s in the readout' % ('menu' if menu else 'window titled %s' % window))
    for finding in findings:
        print(finding)
    return 1 if findings else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
