#!/usr/bin/env python3
"""scripts/code_figures.py over small trees whose figures are known (CodeFiguresTree/,
CodeFiguresReach/): what each list must hold, and what it must leave out (const statics, a
comment's and a string's text, a static member's definition, a deleted function, a function
called from outside its class)."""

import os
import subprocess
import sys
import unittest

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.normpath(os.path.join(here, '..', '..'))
tree = os.path.join(here, 'CodeFiguresTree')
sys.path.insert(0, os.path.join(root, 'scripts'))
import code_figures  # noqa: E402

header = 'Sources/QuorvaneApp/Controller/Sample.h'
source = 'Sources/QuorvanePlatform/Sample.cpp'


class CodeFigures(unittest.TestCase):
    def setUp(self):
        self.f = code_figures.figures(tree)

    def places(self, name):
        return [str(p) for p in getattr(self.f, name)]

    def test_fields_of_any_type(self):
        self.assertEqual(self.places('callbacks'), [
            f'{header}:29: Sample::onDone (std::function<void(const QString &name, int count)>)',
            f'{header}:30: Sample::isBusy (std::function<bool()>)'])
        self.assertEqual(self.places('public_fields'), [f'{header}:31: Sample::counter (int)',
                                                        f'{header}:33: Sample::label (const char *)'])
        self.assertEqual(self.places('public_const_fields'), [f'{header}:32: Sample::fixed (const int)'])
        self.assertEqual(self.places('struct_callbacks'), [f'{header}:44: Record::notify (std::function<void()>)'])
        self.assertEqual(self.f.struct_fields, 2)
        # The constructor, the destructor, value() and the two-line handle(); not the deleted copy.
        self.assertEqual(self.f.public_functions, {('Sample', 'Controller/Sample.h'): 4})

    def test_process_wide_objects_of_any_shape(self):
        self.assertEqual(self.places('function_statics'), [f'{source}:19: made (int) in Sample::Sample',
                                                           f'{source}:22: once (bool) in Sample::Sample',
                                                           f'{source}:29: last (QString) in lastName'])
        self.assertEqual(self.places('namespace_statics'), [f'{source}:5: quorvane::(anonymous)::calls (int)'])
        self.assertEqual(self.places('static_members'), [f'{header}:20: Sample::instances (int)'])

    def test_friends(self):
        self.assertEqual(self.places('friend_classes'), [f'{header}:39: Sample befriends Helper'])
        self.assertEqual(self.places('friend_functions'), [])

    def test_the_script_prints_the_counts_and_places(self):
        out = subprocess.run(['bash', os.path.join(root, 'scripts', 'code-figures.sh'), tree], check=True,
                             capture_output=True, text=True).stdout.splitlines()
        for line in ('Public mutable fields of classes: 4 (2 callbacks, std::function, and 2 of other types)',
                     'Process-wide mutable objects: 5', 'Friend classes: 1',
                     f'  {header}:39: Sample befriends Helper', 'includes that run up a layer: 1'):
            self.assertIn(line, out)


class HandedStructs(unittest.TestCase):
    reach = os.path.join(here, 'CodeFiguresReach')
    header = 'Sources/QuorvaneApp/Controller/Runner.h'
    source = 'Sources/QuorvaneApp/Controller/Runner.cpp'

    def setUp(self):
        self.f = code_figures.figures(self.reach)

    def test_reaches_through_the_structs_a_constructor_is_handed(self):
        handed, reaches = code_figures.struct_reaches(self.reach, self.f)
        self.assertEqual(handed, {'Env': ['Runner'], 'Runner::Services': ['Runner']})
        self.assertEqual(sorted(str(p) for p in reaches['Env']),
                         [f'{self.source}:14: m_env.paths', f'{self.source}:14: m_env.scheduler',
                          f'{self.header}:18: m_env.paths'])
        self.assertEqual(sorted(str(p) for p in reaches['Runner::Services']),
                         [f'{self.source}:6: services.env', f'{self.source}:7: services.store'])

    def test_public_functions_only_tests_call(self):
        # go() is called by main; used() inside its class and by the test, probe() by the test.
        self.assertEqual([str(p) for p in code_figures.test_only_functions(self.reach, self.f)],
                         [f'{self.header}:18: Runner::probe', f'{self.header}:19: Runner::used'])


if __name__ == '__main__':
    unittest.main()
