#!/usr/bin/env python3
"""Checks the HTML user guide in a folder: every page is complete, balanced markup with one style
sheet of the guide; every link, picture and fragment resolves inside the folder; nothing is loaded
from elsewhere; pictures say what they show; every page can be reached from index.html.

check_guide.py FOLDER      checks a guide, prints the faults, exits 1 on any
check_guide.py --self-test  shows that each kind of fault is caught
"""
import os
import sys
import tempfile
from html.parser import HTMLParser
from urllib.parse import unquote, urlsplit

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}
# elements whose end tag HTML lets one leave out; the guide writes them anyway
OPTIONAL_END = {"li", "p", "td", "th", "tr", "dt", "dd", "option"}
# places that load something into the page, as opposed to links the reader follows
RESOURCE_ATTRS = {("link", "href"), ("img", "src"), ("script", "src"), ("source", "src"),
                  ("iframe", "src"), ("embed", "src"), ("object", "data"), ("video", "src"),
                  ("audio", "src")}
READER_SCHEMES = {"http", "https", "mailto"}


class Page(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.faults = []
        self.stack = []
        self.ids = []
        self.links = []      # (tag, attribute, value, line)
        self.doctype = False
        self.title = ""
        self.in_title = False
        self.charset = False
        self.lang = False

    def fault(self, text):
        self.faults.append("line %d: %s" % (self.getpos()[0], text))

    def handle_decl(self, decl):
        self.doctype = self.doctype or decl.lower() == "doctype html"

    def handle_starttag(self, tag, attrs):
        values = dict(attrs)
        if tag == "html" and values.get("lang"):
            self.lang = True
        if tag == "meta" and (values.get("charset") or "").lower() == "utf-8":
            self.charset = True
        if tag == "title":
            self.in_title = True
        if "id" in values:
            self.ids.append(values["id"])
        if tag == "img" and not (values.get("alt") or "").strip():
            self.fault("<img> without a text for readers who cannot see it")
        if "style" in values and "url(" in (values["style"] or ""):
            self.fault("<%s> loads a picture through its style" % tag)
        for name, value in attrs:
            if name in ("href", "src", "data") and value is not None:
                self.links.append((tag, name, value, self.getpos()[0]))
        if tag not in VOID:
            self.stack.append((tag, self.getpos()[0]))

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID and self.stack and self.stack[-1][0] == tag:
            self.stack.pop()

    def handle_endtag(self, tag):
        if tag == "title":
            self.in_title = False
        if tag in VOID:
            self.fault("</%s> closes an element that has no end" % tag)
            return
        if not self.stack:
            self.fault("</%s> closes nothing" % tag)
            return
        open_tag, line = self.stack[-1]
        if open_tag == tag:
            self.stack.pop()
            return
        self.fault("</%s> closes <%s> of line %d" % (tag, open_tag, line))
        # recover: drop up to the matching element when there is one
        for i in range(len(self.stack) - 1, -1, -1):
            if self.stack[i][0] == tag:
                del self.stack[i:]
                break

    def handle_data(self, data):
        if self.in_title:
            self.title += data


def check(folder):
    faults = []
    folder = os.path.realpath(folder)
    pages = {}
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith(".html"):
                path = os.path.join(root, name)
                page = Page()
                with open(path, encoding="utf-8") as f:
                    page.feed(f.read())
                page.close()
                pages[os.path.relpath(path, folder)] = page
    if "index.html" not in pages:
        return ["no index.html in %s" % folder]

    def where(page_name, line=None):
        return page_name if line is None else "%s:%d" % (page_name, line)

    edges = {}
    for name, page in sorted(pages.items()):
        for text in page.faults:
            faults.append("%s %s" % (name, text))
        for tag, line in page.stack:
            if tag not in OPTIONAL_END:
                faults.append("%s: <%s> is never closed" % (where(name, line), tag))
        if not page.doctype:
            faults.append("%s: no <!DOCTYPE html>" % name)
        if not page.lang:
            faults.append("%s: <html> has no lang" % name)
        if not page.charset:
            faults.append("%s: no <meta charset=\"utf-8\">" % name)
        if not page.title.strip():
            faults.append("%s: no title" % name)
        seen = set()
        for i in page.ids:
            if i in seen:
                faults.append("%s: id \"%s\" twice" % (name, i))
            seen.add(i)
        sheets = 0
        edges[name] = set()
        for tag, attr, value, line in page.links:
            parts = urlsplit(value)
            here = where(name, line)
            if parts.scheme or parts.netloc:
                if (tag, attr) in RESOURCE_ATTRS:
                    faults.append("%s: <%s %s> loads %s from elsewhere" % (here, tag, attr, value))
                elif parts.scheme not in READER_SCHEMES:
                    faults.append("%s: link to %s of an unexpected kind" % (here, value))
                continue
            target = os.path.normpath(os.path.join(os.path.dirname(name), unquote(parts.path)))
            if not parts.path:
                target = name
            if target.startswith(".."):
                faults.append("%s: %s leads out of the guide" % (here, value))
                continue
            if not os.path.isfile(os.path.join(folder, target)):
                faults.append("%s: %s does not exist" % (here, value))
                continue
            if tag == "link" and target.endswith(".css"):
                sheets += 1
            if target in pages:
                edges[name].add(target)
                if parts.fragment and unquote(parts.fragment) not in pages[target].ids:
                    faults.append("%s: %s has no \"#%s\"" % (here, target, parts.fragment))
            elif parts.fragment:
                faults.append("%s: %s is no page to hold \"#%s\"" % (here, value, parts.fragment))
        if sheets != 1:
            faults.append("%s: %d style sheets of the guide, one expected" % (name, sheets))

    reached, todo = {"index.html"}, ["index.html"]
    while todo:
        for nxt in edges.get(todo.pop(), ()):
            if nxt not in reached:
                reached.add(nxt)
                todo.append(nxt)
    for name in sorted(set(pages) - reached):
        faults.append("%s: not reachable from index.html" % name)
    return faults


GOOD_HEAD = ('<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>T</title>'
             '<link rel="stylesheet" href="s.css"></head><body>')
GOOD_TAIL = "</body></html>"


def self_test():
    # (what, index body, other page body or None, a fault text that must be reported)
    cases = [
        ("a sound guide", '<a href="b.html#x">b</a> <a href="https://example.org/">w</a>',
         '<p id="x">x</p>', None),
        ("a missing page", '<a href="c.html">c</a>', "", "c.html does not exist"),
        ("a missing fragment", '<a href="b.html#nope">b</a>', '<p id="x">x</p>', 'has no "#nope"'),
        ("a fragment on the page itself", '<a href="#top">up</a>', None, 'has no "#top"'),
        ("a style sheet from elsewhere",
         '<link rel="stylesheet" href="https://cdn.example.org/x.css">', None, "from elsewhere"),
        ("a picture from elsewhere", '<img src="http://example.org/a.png" alt="">', None,
         "from elsewhere"),
        ("a link out of the folder", '<a href="../secret.html">s</a>', None, "out of the guide"),
        ("an unclosed element", '<div><p>text</p>', None, "closes <div>"),
        ("a crossed end tag", "<em><b>x</em></b>", None, "</em> closes <b>"),
        ("a page nobody links", "", "<p>alone</p>", "b.html: not reachable"),
        ("an id given twice", '<p id="a">1</p><p id="a">2</p>', None, 'id "a" twice'),
        ("a link of an odd kind", '<a href="javascript:alert(1)">x</a>', None, "unexpected kind"),
        ("a picture without a text", '<img src="s.css">', None, "<img> without a text"),
    ]
    failed = 0
    for what, index_body, other_body, expected in cases:
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "s.css"), "w") as f:
                f.write("body { margin: 0; }\n")
            with open(os.path.join(folder, "index.html"), "w") as f:
                f.write(GOOD_HEAD + index_body + GOOD_TAIL)
            if other_body is not None:
                with open(os.path.join(folder, "b.html"), "w") as f:
                    f.write(GOOD_HEAD + other_body + GOOD_TAIL)
            faults = check(folder)
        ok = not faults if expected is None else any(expected in x for x in faults)
        if not ok:
            failed += 1
            print("self-test: %s: expected %s, got %s" % (what, expected or "no fault", faults))
    # a page without the basics
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "index.html"), "w") as f:
            f.write("<html><body><p>bare</p></body></html>")
        faults = " ".join(check(folder))
        for expected in ("no <!DOCTYPE html>", "no lang", "no <meta charset", "no title",
                         "0 style sheets"):
            if expected not in faults:
                failed += 1
                print("self-test: a bare page: %s not reported in %s" % (expected, faults))
    print("self-test: %s" % ("failed" if failed else "all faults caught"))
    return 1 if failed else 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    faults = check(argv[1])
    for text in faults:
        print("check_guide: " + text)
    if not faults:
        print("check_guide: %s is fine" % argv[1])
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
