#!/usr/bin/env python3
"""The translation template lists exactly the texts of the sources, as a fresh lupdate finds them,
and the English forms of every counted text ("%n item(s)") are written: a counted text without
them would read "1 item(s)" in English.
Usage: translations_test.py LUPDATE"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.join(here, '..', '..')
translations = os.path.join(root, 'Resources', 'translations')
lupdate = sys.argv[1]


def messages(path):
    """Every message of a catalogue: (context, source, counted) -> its translated forms."""
    found = {}
    for context in ElementTree.parse(path).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            translation = message.find('translation')
            unfinished = translation is not None and translation.get('type') in ('unfinished', 'vanished', 'obsolete')
            forms = [form.text or '' for form in translation.iter('numerusform')] if translation is not None else []
            key = (name, message.findtext('source'), message.get('numerus') == 'yes')
            found[key] = None if unfinished else forms
    return found


def fresh(*options):
    folder = tempfile.mkdtemp()
    try:
        target = os.path.join(folder, 'fresh.ts')
        subprocess.run([lupdate, '-silent', '-locations', 'none', *options, os.path.join(root, 'Sources', 'QuorvaneApp'),
                        os.path.join(root, 'Sources', 'QuorvanePlatform'), '-ts', target], check=True, timeout=300)
        return messages(target)
    finally:
        shutil.rmtree(folder)


template = messages(os.path.join(translations, 'quorvane.ts'))
sources = fresh()
missing = sorted(set(sources) - set(template))
stale = sorted(set(template) - set(sources))
assert not missing and not stale, 'the template is not the sources\' (run the quorvane-lupdate target):\n' \
    'missing %s\nstale %s' % (missing, stale)

english = messages(os.path.join(translations, 'quorvane_en.ts'))
counted = {key for key in sources if key[2]}
assert counted, 'no counted texts found: the check would see nothing'
assert set(english) == counted, 'quorvane_en.ts is not the counted texts: missing %s, stale %s' % (
    sorted(counted - set(english)), sorted(set(english) - counted))
for key, forms in english.items():
    assert forms is not None and len(forms) == 2 and all(forms), 'no English forms for %s' % (key,)
    assert all('%n' in form or '%Ln' in form for form in forms), 'a form of %s drops its number' % (key,)
    assert all('(s)' not in form for form in forms), 'a form of %s still reads "(s)"' % (key,)
print('translations: the template is the sources\', %d counted texts have their English forms' % len(counted))
