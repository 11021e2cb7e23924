"""Incremental, parallel production of generated files.

A `Job` makes one output file by running a list of commands (argument lists) in a scratch folder. Its key is
a hash of the commands and of the contents of its input files, so a job runs again only when what it would
do changed or its output is missing. Keys of finished jobs are kept in a state file beside the outputs; a
failed job leaves no output and no key, so the next build tries it again.

In the commands, "{out}" stands for the output file, "{tmp}" for the job's scratch folder and "{threads}" for
the threads a multi-threaded tool may use: the workers shared out over the jobs that run, at least one, so the
step as a whole stays within its worker count. "{threads}" is filled in after the key is taken, so the key does
not depend on the worker count.
"""
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile


class Job:
    def __init__(self, output, commands, inputs=(), check=None):
        self.output = output
        self.commands = [list(cmd) for cmd in commands]
        self.inputs = list(inputs)
        self.check = check  # optional function(path) -> error text or None, run after the commands

    def key(self):
        digest = hashlib.sha256(json.dumps(self.commands).encode())
        for path in self.inputs:
            digest.update(path.encode())
            with open(path, "rb") as f:
                digest.update(hashlib.sha256(f.read()).digest())
        return digest.hexdigest()


class JobError(RuntimeError):
    pass


def _expand(cmd, out, tmp, threads):
    return [arg.replace("{out}", out).replace("{tmp}", tmp).replace("{threads}", str(threads)) for arg in cmd]


def _run(job, threads=1):
    """Runs one job; returns None on success or an error text naming the output and the failing command."""
    os.makedirs(os.path.dirname(job.output), exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="asset-") as tmp:
        staged = os.path.join(tmp, "out" + os.path.splitext(job.output)[1])
        for cmd in job.commands:
            argv = _expand(cmd, staged, tmp, threads)
            proc = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            if proc.returncode != 0:
                return f"{job.output}: {' '.join(argv)}\n  exit {proc.returncode}: {proc.stderr.strip()[-600:]}"
        if not os.path.exists(staged) or os.path.getsize(staged) == 0:
            return f"{job.output}: the commands made no output"
        if job.check:
            problem = job.check(staged)
            if problem:
                return f"{job.output}: {problem}"
        shutil.move(staged, job.output)
    return None


class JobCache:
    """The keys of the outputs under one folder, read from and written to `state_file`."""

    def __init__(self, state_file):
        self.state_file = state_file
        try:
            with open(state_file) as f:
                self.keys = json.load(f)
        except (OSError, ValueError):
            self.keys = {}

    def save(self):
        os.makedirs(os.path.dirname(self.state_file), exist_ok=True)
        tmp = self.state_file + ".tmp"
        with open(tmp, "w") as f:
            json.dump(self.keys, f, indent=0, sort_keys=True)
        os.replace(tmp, self.state_file)

    def stale(self, jobs):
        """The jobs whose output is missing or whose key changed, each with its new key."""
        result = []
        for job in jobs:
            key = job.key()
            if self.keys.get(job.output) != key or not os.path.exists(job.output):
                result.append((job, key))
        return result

    def run(self, jobs, workers=None, log=sys.stderr):
        """Runs the stale jobs on a pool of `workers` threads (default: one per core); returns (number run, list
        of error texts)."""
        todo = self.stale(jobs)
        errors = []
        if not todo:
            return 0, errors
        workers = workers or os.cpu_count() or 4
        threads = max(1, workers // len(todo))
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            futures = {pool.submit(_run, job, threads): (job, key) for job, key in todo}
            for future in concurrent.futures.as_completed(futures):
                job, key = futures[future]
                problem = future.result()
                if problem:
                    errors.append(problem)
                    self.keys.pop(job.output, None)
                else:
                    self.keys[job.output] = key
        self.save()
        print(f"assets: made {len(todo) - len(errors)} file(s), {len(errors)} failed", file=log)
        return len(todo), errors
