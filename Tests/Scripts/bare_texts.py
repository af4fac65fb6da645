#!/usr/bin/env python3
"""Fails on a bare string literal handed to a widget's text, an action or an alert: every user
text goes through tr() or QCoreApplication::translate so that the translation template lists it,
and as a whole sentence, never as pieces joined in code.
Files named after --answers hold texts that reach the user some other way (the command line's
answers, the reasons an alert or a notification quotes): there every literal that reads as words
is a finding unless it goes through tr() or translate, or belongs to a log line.
The application's own helpers that put a text on screen (a setting row's title and subtitle, a note,
a notice, a section heading, a refusal, a segment's label…) are sinks too, each for the arguments
that are texts, wherever the call's arguments run over several lines.
Usage: bare_texts.py [--answers PATH...] [--] FOLDER...  (prints each finding as path:line: text,
exits 1 if any)"""
import os
import re
import sys

SINKS = (r'setText', r'setWindowTitle', r'setToolTip', r'setPlaceholderText', r'setStatusTip',
         r'setWhatsThis', r'setAccessibleName', r'setAccessibleDescription', r'setTitle',
         r'setInformativeText', r'setDetailedText', r'setLabelText', r'setHeaderLabel', r'addAction',
         r'addMenu', r'addItem', r'addTab', r'setTabText', r'QLabel', r'QPushButton', r'QCheckBox',
         r'QRadioButton', r'QGroupBox', r'QAction', r'QMenu', r'QToolButton')
FIELDS = (r'title', r'message', r'informativeText', r'text', r'body', r'summary', r'buttons', r'nameFilters')
# The helpers and constructors that show a text, each with the positions of its text arguments
# (None: every argument).
HELPERS = {
    'SettingRow': {0, 1}, 'setSubtitle': None, 'notice': {1}, 'makeNote': {0}, 'makeSectionHeader': {0},
    'explanation': {0}, 'secondaryText': {0}, 'caption': {0}, 'refuse': {0}, 'HintBar': {1, 2},
    'addSegment': {0}, 'ElidedLabel': {0}, 'setFullText': {0}, 'FadedLabel': {0}, 'setErrorText': {0},
    'presentRefusal': {0}, 'setSuffix': None, 'setPrefix': None, 'setSpecialValueText': None,
    'setNameFilter': None, 'setNameFilters': None, 'QMessageBox': None, 'showMessage': None,
}
# Calls that only wrap a literal into a string: the call that takes the string is the one that
# counts (a literal inside tr() or translate() is that call's, so it is no finding).
WRAPPERS = ('QStringLiteral', 'QString', 'fromUtf8', 'fromLatin1', 'QLatin1String', 'QStringView', 'u8')
BARE = r'(?:QStringLiteral\(\s*"|QString\(\s*"|QString::fromUtf8\(\s*"|"[^"]*[A-Za-z])'
# A piece of a sentence handed to the translator: one that starts with a space, a closing quote or
# punctuation, or ends with a space or an opening quote, is joined to the rest in code, so no
# translator sees the whole sentence (it takes %1 for what goes between).
TRANSLATOR = r'(?:\btr|\btranslate)\(\s*(?:"[^"]*"\s*,\s*)?'
PIECE = r'%s"(?:[ ,.”]|\\u201D)|%s"[^"]*(?: |“|\\u201C)"\s*\)' % (TRANSLATOR, TRANSLATOR)
# A translated text kept for the whole run: one made at namespace scope is translated during static
# initialisation, before any catalogue is in, and a static one in the language of its first use.
STATIC = (r'^(?:(?:static|inline)\s+)*const\s+QString\w*\s+[\w:]+\s*=.*(?:\btr|\btranslate)\('
          r'|\bstatic\s+(?:const\s+)?QString\w*\s+\w+\s*=.*(?:\btr|\btranslate)\(')
PATTERNS = [re.compile(r'\b(?:%s)\s*[({]\s*%s' % ('|'.join(SINKS), BARE)), re.compile(STATIC),
            re.compile(r'\.(?:%s)\s*=\s*\{*\s*%s' % ('|'.join(FIELDS), BARE)),
            re.compile(PIECE)]


# A run of adjacent string literals (one C++ string); read from the start of the file, so that a
# comment or a character literal is passed over whole and a "//" inside a string stays in it.
LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"(?:\s*"(?:[^"\\\n]|\\.)*")*')
TOKEN = re.compile(r'(?P<text>"(?:[^"\\\n]|\\.)*")|//[^\n]*|/\*.*?\*/|\'(?:[^\'\\\n]|\\.)+\'', re.S)
WORDS = re.compile(r"[A-Za-z]{2,}['’A-Za-z]*[,;:]? [A-Za-z]+")
TRANSLATED = re.compile(r'(?:\btr|\btranslate|QT_TR_NOOP|QT_TRANSLATE_NOOP)\(\s*(?:"[^"]*"\s*,\s*)?$')
LOGGED = re.compile(r'\b(?:qC(?:Debug|Info|Warning|Critical)|q(?:Debug|Info|Warning|Critical|Fatal)|Q_LOGGING_CATEGORY)\b')
# A key file's group line ("[Desktop Entry]") is part of a file's format, not a text.
GROUP = re.compile(r'^"\[')


def sources(root):
    if os.path.isfile(root):
        yield root
        return
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if name.endswith(('.cpp', '.h')):
                yield os.path.join(folder, name)


# A line that breaks after an opening bracket, an assignment or a comma: its text may come next.
CONTINUED = re.compile(r'[({=,]\s*$')


def findings(root):
    for path in sources(root):
        with open(path, encoding='utf-8') as source:
            lines = blanked(source.read()).split('\n')
        for index, line in enumerate(lines):
            if not line.strip():
                continue
            below = lines[index + 1].strip() if CONTINUED.search(line) and index + 1 < len(lines) else ''
            # A finding of the next line alone is that line's.
            joined = line if any(pattern.search(below) for pattern in PATTERNS) else line.rstrip() + ' ' + below
            if any(pattern.search(joined) for pattern in PATTERNS):
                yield '%s:%d: %s' % (path, index + 1, line.strip())


CALLEE = re.compile(r'([A-Za-z_][A-Za-z_0-9]*)\s*$')


def helper_findings(root):
    """A literal with a letter in it that a helper takes as one of its texts, not through tr()."""
    for path in sources(root):
        with open(path, encoding='utf-8') as source:
            text = blanked(source.read())
        frames = []  # [callee, argument index] for each open bracket
        position = 0
        for match in re.finditer(r'%s|[(){}\[\],]' % LITERAL.pattern, text):
            token = match.group(0)
            if token in '([{':
                callee = CALLEE.search(text[position:match.start()] if token != '[' else '')
                frames.append([callee.group(1) if callee and token != '[' else None, 0])
            elif token in ')]}':
                if frames:
                    frames.pop()
            elif token == ',':
                if frames:
                    frames[-1][1] += 1
            elif re.search(r'[A-Za-z]', token):
                outer = [frame for frame in frames if frame[0] not in WRAPPERS]
                if outer and outer[-1][0] in HELPERS:
                    positions = HELPERS[outer[-1][0]]
                    if positions is None or outer[-1][1] in positions:
                        number = text.count('\n', 0, match.start()) + 1
                        yield '%s:%d: %s' % (path, number, token.splitlines()[0].strip())
            position = match.end()


def blanked(text):
    # Comments and character literals are blanked; their line breaks stay, so a literal's line
    # number stays its own.
    return TOKEN.sub(lambda match: match.group(0) if match.group('text') else re.sub(r'[^\n]', ' ', match.group(0)), text)


def answer_findings(root):
    for path in sources(root):
        with open(path, encoding='utf-8') as source:
            text = source.read()
        text = blanked(text)
        for match in LITERAL.finditer(text):
            if not WORDS.search(match.group(0)) or GROUP.match(match.group(0)):
                continue
            before = text[:match.start()]
            statement = re.split(r'[;{}]', before)[-1]
            if LOGGED.search(statement) or TRANSLATED.search(before[-200:]):
                continue
            number = before.count('\n') + 1
            yield '%s:%d: %s' % (path, number, match.group(0).splitlines()[0].strip())


def main(arguments):
    answers, folders = [], []
    target = folders
    for argument in arguments:
        if argument in ('--answers', '--'):
            target = answers if argument == '--answers' else folders
            continue
        target.append(argument)
    found = [finding for folder in folders for finding in findings(folder)]
    found += [finding for folder in folders for finding in helper_findings(folder)]
    found += [finding for path in answers for finding in answer_findings(path)]
    def place(finding):
        path, line = re.match(r'(.*?):(\d+):', finding).groups()
        return path, int(line)
    found = sorted(dict.fromkeys(found), key=place)
    for finding in found:
        print(finding)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
