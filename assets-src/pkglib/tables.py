"""Tab-separated tables of the asset sources."""


def tsv_lines(path):
    """(line number, cells) of every line of the table that is neither blank nor a "#" comment, header first."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f.read().splitlines(), 1):
            if line.strip() and not line.startswith("#"):
                yield number, line.split("\t")
