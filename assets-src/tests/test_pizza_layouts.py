"""The pizza package's check of its layouts: one hidden `complete` each, every other child a place t<1..6>_<k>."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from packages import pizza  # noqa: E402


class PizzaLayouts(unittest.TestCase):
    def test_the_layouts_of_the_package_pass(self):
        layouts = [[pizza.COMPLETE] + pizza.place_names(layout) for layout in pizza.LAYOUTS]
        self.assertEqual(pizza.lint(layouts), [])

    def test_a_missing_or_second_complete_and_a_bad_place_name_are_errors(self):
        cases = {
            "no complete": ["t1_1", "t2_1"],
            "two completes": ["complete", "t1_1", "complete"],
            "topping 7": ["complete", "t7_1"],
            "topping 0": ["complete", "t0_1"],
            "no running number": ["complete", "t1"],
            "another name": ["complete", "cheese"],
        }
        for name, layout in cases.items():
            with self.subTest(name):
                self.assertEqual(len(pizza.lint([layout])), 1, pizza.lint([layout]))

    def test_place_names_count_each_topping_from_one(self):
        self.assertEqual(pizza.place_names((2, 2, 4, 2)), ["t2_1", "t2_2", "t4_1", "t2_3"])


if __name__ == "__main__":
    unittest.main()
