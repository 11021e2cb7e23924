"""Writes asset packages for the engine: package documents (pkglib.document) and generated files made
incrementally by external tools (pkglib.jobs)."""
from .document import (Clip, Layer, Package, PackageError, circle, ellipse, line, path, rect, write_if_changed)
from .jobs import Job, JobCache, JobError
from .tables import tsv_lines
