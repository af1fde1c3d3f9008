#!/usr/bin/env python3
"""Builds the second-round (DCATEGORY) and final-round (FCATEGORY) clue files.

Hand-written categories live in src/<area>.txt:
    = D12 | CATEGORY NAME        (or = F3 | ...)
    What is|question|answer|mislead|mislead|mislead    (five lines, rising value)
Lines starting with '%' are comments.  A few categories are generated from the
iso-codes tables (country, currency and language codes); their picks are listed
in GENERATED below.  The XML written to data/clues/ is the committed data.
Usage: gen.py [--check]   (--check only validates, writes nothing)
"""
import json, os, random, re, sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
OUT = os.path.join(ROOT, 'data', 'clues')
VALUES = ['400', '800', '1200', '1600', '2000']
AREAS = ['science', 'nature', 'history', 'geography', 'literature', 'art', 'music', 'film-tv',
         'sport', 'food-drink', 'language', 'mathematics', 'technology', 'mythology', 'everyday-life']
ISO = '/usr/share/iso-codes/json/'

def parse_sources():
    cats = []
    for area in AREAS:
        path = os.path.join(HERE, 'src', area + '.txt')
        if not os.path.exists(path):
            continue
        cur = None
        for n, line in enumerate(open(path, encoding='utf-8'), 1):
            line = line.rstrip('\n')
            if not line.strip() or line.startswith('%'):
                continue
            where = '%s:%d' % (area, n)
            if line.startswith('='):
                ident, name = [s.strip() for s in line[1:].split('|', 1)]
                cur = {'id': ident, 'name': name, 'area': area, 'tiles': [], 'where': where}
                cats.append(cur)
            else:
                f = [s.strip() for s in line.split('|')]
                if len(f) != 6:
                    sys.exit('%s: expected 6 fields, got %d' % (where, len(f)))
                cur['tiles'].append({'hint': f[0], 'q': f[1], 'a': f[2], 'm': f[3:], 'where': where})
    return cats

# Generated categories: (id, area, name, kind, [codes easiest first])
GENERATED = []
def load_gen():
    p = os.path.join(HERE, 'generated.json')
    return json.load(open(p)) if os.path.exists(p) else []

def generated_cats():
    countries = json.load(open(ISO + 'iso_3166-1.json'))['3166-1']
    cur = json.load(open(ISO + 'iso_4217.json'))['4217']
    langs = json.load(open(ISO + 'iso_639-2.json'))['639-2']
    cname = {c['alpha_2']: c.get('common_name', c['name']) for c in countries}
    curname = {c['alpha_3']: c['name'] for c in cur}
    lname = {l['alpha_2']: l['name'] for l in langs if 'alpha_2' in l}
    out = []
    for g in load_gen():
        rnd = random.Random(g['id'])
        tiles = []
        if g['kind'] == 'country':
            table, fmt, hint = cname, "The two-letter ISO 3166 code %s stands for this country", 'What is'
        elif g['kind'] == 'currency':
            table, fmt, hint = curname, "The ISO 4217 code %s stands for this currency", 'What is the'
        else:
            table, fmt, hint = lname, "The two-letter ISO 639 code '%s' stands for this language", 'What is'
        pool = g.get('pool')
        for code, extra in g['codes']:
            ans = table[code]
            # misleads are given by hand (plausible neighbours); checked against the table
            mis = [table[x] for x in extra]
            q = fmt % code
            tiles.append({'hint': hint, 'q': q, 'a': ans, 'm': mis, 'where': g['id']})
        out.append({'id': g['id'], 'name': g['name'], 'area': g['area'], 'tiles': tiles, 'where': g['id']})
    return out

def other_bank():
    """Names and questions of the first-round files, to keep the bank free of repeats."""
    names, qs = {}, {}
    for fn in sorted(os.listdir(OUT)) if os.path.isdir(OUT) else []:
        if re.match(r'CATEGORY\d+\.xml$', fn):
            t = open(os.path.join(OUT, fn), encoding='latin-1').read()
            for m in re.findall(r'<CATEGORYNAME>(.*?)</CATEGORYNAME>', t, re.S):
                names[m.strip().upper()] = fn
            for m in re.findall(r'<QUESTION>(.*?)</QUESTION>', t, re.S):
                qs[norm(m)] = fn
    return names, qs

def norm(s):
    s = s.replace('&amp;', '&').replace('&lt;', '<').replace('&gt;', '>')
    return re.sub(r'[^a-z0-9]', '', s.lower())

def check(cats):
    errs, warns = [], []
    names, qs = other_bank()
    seen_ids, seen_names, seen_q = {}, {}, {}
    for c in cats:
        w = c['where']
        if not re.match(r'^[DF]\d+$', c['id']):
            errs.append('%s: bad id %s' % (w, c['id']))
            continue
        num = int(c['id'][1:])
        if (c['id'][0] == 'D' and num >= 360) or (c['id'][0] == 'F' and num >= 60):
            errs.append('%s: id out of range' % w)
        if c['id'] in seen_ids:
            errs.append('%s: id %s also at %s' % (w, c['id'], seen_ids[c['id']]))
        seen_ids[c['id']] = w
        n = c['name']
        if n != n.upper() or len(n) > 30 or not n:
            errs.append('%s: name %r not capitals or too long' % (w, n))
        if max(len(x) for x in n.split()) > 14:
            warns.append('%s: long word in name %r' % (w, n))
        if n in seen_names or n in names:
            errs.append('%s: name %r used twice (%s)' % (w, n, seen_names.get(n) or names.get(n)))
        seen_names[n] = w
        if len(c['tiles']) != 5:
            errs.append('%s: %d tiles' % (w, len(c['tiles'])))
        for t in c['tiles']:
            tw = t['where']
            allr = [t['a']] + t['m']
            for s in [t['q'], t['hint']] + allr + [n]:
                try:
                    s.encode('latin-1')
                except UnicodeEncodeError:
                    errs.append('%s: not latin-1: %r' % (tw, s))
                if not s:
                    errs.append('%s: empty text' % tw)
            if len(t['q']) > 200:
                errs.append('%s: question too long (%d)' % (tw, len(t['q'])))
            if t['q'].endswith('.') or t['q'].endswith('?'):
                errs.append('%s: question ends with punctuation' % tw)
            for s in allr:
                if len(s) > 30:
                    errs.append('%s: response too long %r' % (tw, s))
            if len(set(x.lower() for x in allr)) != 4:
                errs.append('%s: responses not distinct %r' % (tw, allr))
            if t['hint'].endswith('?') or t['hint'].endswith('.'):
                errs.append('%s: hint punctuation' % tw)
            k = norm(t['q'])
            if k in seen_q or k in qs:
                errs.append('%s: question repeated (%s)' % (tw, seen_q.get(k) or qs.get(k)))
            seen_q[k] = tw
            if t['a'].lower() in t['q'].lower() and len(t['a']) > 3:
                warns.append('%s: answer appears in question: %r' % (tw, t['a']))
            ls = [len(x) for x in t['m']]
            if len(t['a']) > 2 * max(ls) + 2 or 2 * len(t['a']) + 2 < min(ls):
                warns.append('%s: answer length stands out %r' % (tw, allr))
            dig = [bool(re.search(r'\d', x)) for x in allr]
            if len(set(dig)) > 1:
                warns.append('%s: digits differ %r' % (tw, allr))
    return errs, warns

def xml(c):
    o = ['<?xml version="1.0" encoding="ISO-8859-1"?>', '<!-- topic: %s -->' % c['area'], '<BOARD>',
         '  <CATEGORY>', '    <CATEGORYNAME>%s</CATEGORYNAME>' % escape(c['name'])]
    for v, t in zip(VALUES, c['tiles']):
        o.append('    <TILE aValue="%s">' % v)
        o.append('      <QUESTION>%s</QUESTION>' % escape(t['q']))
        o.append('      <HINT>%s</HINT>' % escape(t['hint']))
        o.append('      <ANSWER>%s</ANSWER>' % escape(t['a']))
        for m in t['m']:
            o.append('      <MISLEAD>%s</MISLEAD>' % escape(m))
        o.append('    </TILE>')
    o += ['  </CATEGORY>', '</BOARD>', '']
    return '\n'.join(o).encode('latin-1')

def main():
    cats = parse_sources() + generated_cats()
    errs, warns = check(cats)
    for w in warns:
        print('warning:', w)
    for e in errs:
        print('error:', e)
    from collections import Counter
    cnt = Counter((c['id'][0], c['area']) for c in cats)
    print('D files: %d, F files: %d' % (sum(1 for c in cats if c['id'][0] == 'D'),
                                       sum(1 for c in cats if c['id'][0] == 'F')))
    for a in AREAS:
        print('  %-14s D %3d  F %2d' % (a, cnt[('D', a)], cnt[('F', a)]))
    if errs:
        sys.exit(1)
    if '--check' in sys.argv:
        return
    os.makedirs(OUT, exist_ok=True)
    for c in cats:
        fn = ('DCATEGORY' if c['id'][0] == 'D' else 'FCATEGORY') + c['id'][1:] + '.xml'
        data = xml(c)
        p = os.path.join(OUT, fn)
        if not os.path.exists(p) or open(p, 'rb').read() != data:
            open(p, 'wb').write(data)
            print('wrote', fn)

if __name__ == '__main__':
    main()
