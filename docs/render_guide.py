#!/usr/bin/env python3
"""Renders the user guide: guia/index.md and one page per program, each the
Markdown files of its folder (guia/municipal, guia/estadual) joined in name
order, into HTML pages beside the pictures in OUTPUT/imagens.

    render_guide.py GUIDE_FOLDER OUTPUT_FOLDER
"""
import html
import os
import re
import sys

import markdown

PAGES = [
    ("index", "Guia do Nubrel", None),
    ("municipal", "Módulo Municipal", "municipal"),
    ("estadual", "Módulo Estadual", "estadual"),
]

STYLE = """
body { font-family: "Liberation Sans", Arial, sans-serif; max-width: 60em; margin: 1em auto; padding: 0 1em;
       line-height: 1.5; color: #1a1a1a; }
nav { border-bottom: 1px solid #ccc; padding-bottom: .5em; margin-bottom: 1em; }
nav a { margin-right: 1.5em; }
img { max-width: 100%; border: 1px solid #bbb; }
code { background: #f2f2f2; padding: 0 .2em; }
pre { background: #f2f2f2; padding: .5em; overflow-x: auto; }
table { border-collapse: collapse; }
td, th { border: 1px solid #bbb; padding: .2em .5em; }
"""


def source(folder, section):
    if section is None:
        with open(os.path.join(folder, "index.md"), encoding="utf-8") as f:
            return f.read()
    part = os.path.join(folder, section)
    names = sorted(n for n in os.listdir(part) if n.endswith(".md"))
    texts = []
    for name in names:
        with open(os.path.join(part, name), encoding="utf-8") as f:
            texts.append(f.read())
    return "\n\n".join(texts)


def check_pictures(text, output, page):
    missing = [p for p in re.findall(r"!\[[^\]]*\]\(([^)\s]+)\)", text)
               if not os.path.isfile(os.path.join(output, p))]
    if missing:
        sys.exit("%s: figuras ausentes: %s" % (page, ", ".join(missing)))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    folder, output = sys.argv[1], sys.argv[2]
    os.makedirs(output, exist_ok=True)
    nav = " ".join('<a href="%s.html">%s</a>' % (name, html.escape(title)) for name, title, _ in PAGES)
    for name, title, section in PAGES:
        text = source(folder, section)
        check_pictures(text, output, name)
        body = markdown.markdown(text, extensions=["tables", "toc", "fenced_code"], output_format="html5")
        page = ("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n"
                "<title>%s</title>\n<style>%s</style>\n</head>\n<body>\n<nav>%s</nav>\n%s\n</body>\n</html>\n"
                % (html.escape(title), STYLE, nav, body))
        with open(os.path.join(output, name + ".html"), "w", encoding="utf-8") as f:
            f.write(page)


if __name__ == "__main__":
    main()
