#!/usr/bin/env python3
"""Turns the web page's texts in the PO catalogues (the keys "page.*") into one JSON file per
language, {key: text}, which the page fetches for the language it shows.

    generate_page_catalogue.py --out-dir DIR cs.po en.po de.po pl.po   ->  DIR/texts-cs.json ...

With --manifest TEMPLATE it also writes the web app manifest in each language,
DIR/manifest-cs.webmanifest ...: the template with each string that is a page key replaced by
its text, and "lang" set to the language.

The catalogues are checked as for the programs' table (generate_catalogue.py): the build stops
when one lacks a page text, leaves one untranslated or changes its %s placeholders.
"""
import argparse
import json
import os
import sys

from generate_catalogue import is_page_key, read_po


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out-dir", required=True)
    parser.add_argument("--manifest", help="the web app manifest whose page keys are translated")
    parser.add_argument("catalogues", nargs="+")
    args = parser.parse_args()
    catalogues = {os.path.splitext(os.path.basename(p))[0]: read_po(p) for p in args.catalogues}
    first = next(iter(catalogues.values()))
    keys = [k for k in first if is_page_key(k)]
    for language, catalogue in catalogues.items():
        for key in keys:
            msgid, msgstr = catalogue.get(key, (None, ""))
            if not msgstr:
                sys.exit(f"{language}.po: the page text {key} is missing or untranslated")
            if msgstr.count("%s") != first[key][0].count("%s"):
                sys.exit(f"{language}.po: {key} must keep the %s of its original")
        extra = [k for k in catalogue if is_page_key(k) and k not in first]
        if extra:
            sys.exit(f"{language}.po: page texts not in {args.catalogues[0]}: {extra}")
    template = json.load(open(args.manifest, encoding="utf-8")) if args.manifest else None
    for language, catalogue in catalogues.items():
        texts = {k: catalogue[k][1] for k in keys}
        write_whole(os.path.join(args.out_dir, f"texts-{language}.json"),
                    json.dumps(texts, ensure_ascii=False, separators=(",", ":")))
        if template is not None:
            manifest = dict(translated(template, texts), lang=language)
            write_whole(os.path.join(args.out_dir, f"manifest-{language}.webmanifest"),
                        json.dumps(manifest, ensure_ascii=False, indent=2) + "\n")


def translated(value, texts):
    """The manifest with every string that is a page key replaced by its text."""
    if isinstance(value, dict):
        return {k: translated(v, texts) for k, v in value.items()}
    if isinstance(value, list):
        return [translated(v, texts) for v in value]
    if isinstance(value, str) and is_page_key(value):
        if value not in texts:
            sys.exit(f"the manifest names the text {value}, which no catalogue has")
        return texts[value]
    return value


def write_whole(path, text):
    """The file replaced by the whole text, or left as it is when it holds the text already."""
    if os.path.exists(path) and open(path, encoding="utf-8").read() == text:
        return  # unchanged: the page is not published again for nothing
    with open(path + ".new", "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(path + ".new", path)


if __name__ == "__main__":
    main()
