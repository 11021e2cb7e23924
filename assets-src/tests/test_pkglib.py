"""The package library (documents as the engine's reader takes them) and the incremental job runner."""
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from pkglib import Job, JobCache, Package, PackageError, rect  # noqa: E402
from sound import library  # noqa: E402


class Documents(unittest.TestCase):
    def setUp(self):
        self.package = Package("demo", root="Main")
        self.package.shape("Dot", [rect(0, 0, 10, 10, fill="#ff0000")])

    def test_state_clips_rest_on_frame_one_unless_told_otherwise(self):
        states = self.package.state_clip("Digits", 10)
        moving = self.package.state_clip("Looks", 3, stopped=False)
        animation = self.package.timeline_clip("Main", 20)
        self.assertTrue(states.to_json()["stopped"])
        self.assertNotIn("stopped", moving.to_json())
        self.assertNotIn("stopped", animation.to_json())

    def test_one_frame_placements_side_by_side_start_new_placements_without_end_keys_between(self):
        clip = self.package.state_clip("Main", 4)
        layer = clip.layer("pic")
        layer.place("Dot", 1).place("Dot", 2, y=5).place("Dot", 4)
        self.assertEqual(layer.to_json()["keys"], [
            {"frame": 1, "symbol": "Dot"}, {"frame": 2, "symbol": "Dot", "y": 5},
            {"frame": 3, "symbol": None}, {"frame": 4, "symbol": "Dot"}])

    def test_a_tweened_placement_names_its_symbol_once(self):
        # A key that names a symbol starts a new placement in the reader, which would cut the tween.
        clip = self.package.timeline_clip("Main", 8)
        clip.layer("a").key(1, "Dot", scaleX=0.5, tween="easeOut").key(8, scaleX=1)
        keys = clip.to_json()["layers"][0]["keys"]
        self.assertEqual(keys[1], {"frame": 8, "scaleX": 1})

    def test_child_frame_and_actions_use_the_readers_fields(self):
        clip = self.package.timeline_clip("Main", 5)
        clip.layer("card").key(1, "Dot", show=7)
        clip.action(5, "stop").action(3, "gotoAndPlay", "intro").label("intro", 2)
        doc = clip.to_json()
        self.assertEqual(doc["layers"][0]["keys"][0]["childFrame"], 7)
        self.assertEqual(doc["actions"], {"3": [["gotoAndPlay", "intro"]], "5": [["stop"]]})

    def test_mistakes_are_refused_with_the_symbol_named(self):
        clip = self.package.timeline_clip("Main", 5)
        layer = clip.layer("a")
        cases = [
            ("key without a placement", lambda: layer.key(1, x=3)),
            ("frame past the end", lambda: layer.key(6, "Dot")),
            ("unknown property", lambda: layer.key(1, "Dot", width=3)),
            ("unknown tween", lambda: layer.key(1, "Dot", tween="bounce")),
            ("zero frames", lambda: self.package.timeline_clip("Empty", 0)),
            ("duplicate symbol", lambda: self.package.shape("Dot", [])),
        ]
        for name, make in cases:
            with self.subTest(name):
                with self.assertRaises(PackageError):
                    make()
        layer.key(3, "Dot")
        with self.assertRaisesRegex(PackageError, "Main"):
            layer.key(2, "Dot")

    def test_write_refuses_an_undefined_root_and_keeps_unchanged_files(self):
        with tempfile.TemporaryDirectory() as root:
            with self.assertRaisesRegex(PackageError, "Main"):
                self.package.write(root)
            self.package.timeline_clip("Main", 1)
            self.package.image("Pic", "art/p.svg", (10, 10), content="<svg/>")
            folder = self.package.write(root)
            document = os.path.join(folder, "package.json")
            os.utime(document, (1, 1))
            self.package.write(root)
            self.assertEqual(os.path.getmtime(document), 1)
            with open(os.path.join(folder, "art/p.svg")) as f:
                self.assertEqual(f.read(), "<svg/>")


class Jobs(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.out = os.path.join(self.dir.name, "out", "a.txt")
        self.cache = JobCache(os.path.join(self.dir.name, "state.json"))
        self.log = io.StringIO()

    def tearDown(self):
        self.dir.cleanup()

    def job(self, text):
        return Job(self.out, [["sh", "-c", f"printf {text} > {{out}}"]])

    def test_a_job_runs_again_only_when_its_commands_change_or_its_output_is_gone(self):
        self.assertEqual(self.cache.run([self.job("one")], log=self.log), (1, []))
        self.assertEqual(JobCache(self.cache.state_file).run([self.job("one")], log=self.log), (0, []))
        self.assertEqual(self.cache.run([self.job("two")], log=self.log), (1, []))
        with open(self.out) as f:
            self.assertEqual(f.read(), "two")
        os.remove(self.out)
        self.assertEqual(self.cache.run([self.job("two")], log=self.log), (1, []))

    def test_a_changed_input_file_reruns_its_job(self):
        source = os.path.join(self.dir.name, "in.txt")
        for text, runs in (("a", 1), ("a", 0), ("b", 1)):
            with open(source, "w") as f:
                f.write(text)
            job = Job(self.out, [["cp", source, "{out}"]], inputs=[source])
            self.assertEqual(self.cache.run([job], log=self.log)[0], runs)

    def test_a_failed_job_names_its_output_leaves_nothing_and_is_tried_again(self):
        bad = Job(self.out, [["sh", "-c", "echo broken >&2; exit 3"]])
        runs, errors = self.cache.run([bad], log=self.log)
        self.assertEqual(runs, 1)
        self.assertIn("a.txt", errors[0])
        self.assertIn("broken", errors[0])
        self.assertFalse(os.path.exists(self.out))
        self.assertEqual(self.cache.run([bad], log=self.log)[0], 1)


    def test_the_workers_are_shared_out_as_threads_without_changing_the_key(self):
        def job(name):
            return Job(os.path.join(self.dir.name, name), [["sh", "-c", "printf {threads} > {out}"]])
        for workers, jobs, threads in ((8, 2, "4"), (4, 3, "1"), (2, 5, "1"), (1, 1, "1")):
            with self.subTest(workers=workers, jobs=jobs):
                todo = [job(f"{workers}-{i}") for i in range(jobs)]
                self.assertEqual(self.cache.run(todo, workers=workers, log=self.log), (jobs, []))
                for j in todo:
                    with open(j.output) as f:
                        self.assertEqual(f.read(), threads)
        self.assertEqual(job("a").key(), job("b").key())


class SoundTable(unittest.TestCase):
    HEADER = "id\tkind\tsource\tfile\n"

    def read(self, body):
        with tempfile.NamedTemporaryFile("w", suffix=".tsv", delete=False) as f:
            f.write(self.HEADER + body)
        self.addCleanup(os.remove, f.name)
        return library.read_table(f.name)

    def test_malformed_rows_are_reported_with_their_line(self):
        cases = {
            "unknown kind": "FX_A\tsing\tla\n",
            "repeated id": "FX_A\tsay\ta\nFX_A\tsay\tb\n",
            "dangling alias": "FX_A\talias\tFX_B\n",
            "alias of an alias": "FX_B\tsay\tb\nFX_C\talias\tFX_B\nFX_A\talias\tFX_C\n",
            "stream without a file": "FX_A\tstream\ta\n",
            "missing source": "FX_A\tsay\n",
        }
        for name, body in cases.items():
            with self.subTest(name):
                with self.assertRaisesRegex(library.TableError, r"\.tsv:\d+"):
                    self.read(body)

    def test_every_recipe_of_the_table_is_known(self):
        for row in library.read_table():
            if row["kind"] != "alias":
                self.assertTrue(library.commands_of(row), row["id"])


class Recipes(unittest.TestCase):
    def test_every_effect_and_loop_recipe_makes_sound(self):
        from sound import recipes
        rows = [{"id": f"FX_{name.upper()}", "kind": "fx", "source": name}
                for name in [*recipes.EFFECTS, "chime", "stars"]]
        rows += [{"id": f"FX_{name.upper()}", "kind": "loop", "source": name} for name in recipes.LOOPS]
        with tempfile.TemporaryDirectory() as root:
            jobs = [Job(os.path.join(root, row["id"] + ".ogg"), library.commands_of(row)) for row in rows]
            runs, errors = JobCache(os.path.join(root, "state.json")).run(jobs, log=io.StringIO())
            self.assertEqual((runs, errors), (len(rows), []))
            for job in jobs:
                self.assertGreater(os.path.getsize(job.output), 1000, job.output)


if __name__ == "__main__":
    unittest.main()
