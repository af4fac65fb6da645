#!/usr/bin/python3
"""A pseudo-translation of the application's template, as a translator's catalogue would come: every
text bracketed ("[" … "]"), its letters accented and about 40 % longer, its placeholders (%1, %n,
%Ln), mnemonics and markup kept; each counted text with the two forms German takes.
Usage: pseudo_catalogue.py TEMPLATE OUTPUT.ts   writes the catalogue (compile it with lrelease)
       pseudo_catalogue.py --text SOURCE         prints the pseudo-translation of one text"""
import math
import re
import sys
import xml.etree.ElementTree as ElementTree

ACCENTED = str.maketrans('aeiouAEIOUcnyCNY', 'áéíóúÁÉÍÓÚçñýÇÑÝ')
# What must come through as it is: placeholders, markup, entities and escapes.
KEPT = re.compile(r'%L?[0-9n]|<[^>]*>|&[a-zA-Z]+;|\\[nt]')


def pseudo(text):
    parts = []
    position = 0
    letters = 0
    for match in KEPT.finditer(text):
        piece = text[position:match.start()]
        letters += len(piece)
        parts.append(piece.translate(ACCENTED))
        parts.append(match.group(0))
        position = match.end()
    piece = text[position:]
    letters += len(piece)
    parts.append(piece.translate(ACCENTED))
    # About 40 % longer: two characters for the brackets, the rest in a filler before the last,
    # in words of up to six, as a longer sentence wraps.
    filler = max(0, math.ceil(letters * 0.4) - 2)
    words = ['~' * min(6, filler - start) for start in range(0, filler, 6)]
    if words and len(words) > 1:
        return '[' + ''.join(parts) + ' ' + ' '.join(words) + ']'
    return '[' + ''.join(parts) + ''.join(words) + ']'


def main(arguments):
    if arguments[0] == '--text':
        print(pseudo(arguments[1]))
        return 0
    template, output = arguments
    tree = ElementTree.parse(template)
    root = tree.getroot()
    root.set('language', 'de_DE')
    for message in root.iter('message'):
        source = message.findtext('source') or ''
        translation = message.find('translation')
        if translation is None:
            translation = ElementTree.SubElement(message, 'translation')
        translation.attrib.pop('type', None)
        for child in list(translation):
            translation.remove(child)
        if message.get('numerus') == 'yes':
            translation.text = None
            for _ in range(2):
                ElementTree.SubElement(translation, 'numerusform').text = pseudo(source)
        else:
            translation.text = pseudo(source)
    tree.write(output, encoding='utf-8', xml_declaration=True)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
