"""A GSI16 levelling download read word by word (24 columns each, cut by
width), independently of the program: for every levelling line the sum of its
stations' ((B1-F1)+(B2-F2))/2 against the instrument's own heights (83), the
station count and length, and the stations whose readings do not give the
step of the instrument's heights; then the forward and return runs of the
same section paired by hand: their difference h_forward + h_return and the
two runs' stations and lengths. Used by levelling_sums.py; run by hand:
  /usr/bin/python3 tests/reference/verify/gsi_levelling.py FILE.gsi"""
import sys


def words(t):
    t = t.rstrip('\r')
    if t.startswith('*'):
        t = t[1:]
    return [t[i:i + 23] for i in range(0, len(t), 24) if t[i:i + 23].strip()]


def value(w):
    sign = -1 if w[6] == '-' else 1
    return sign * int(w[7:]) / {'8': 1e5, '6': 1e4, '0': 1e3}[w[5]]


def read(path):
    """The levelling lines in file order: start (its line), dl (download),
    h0 (start height, its word, its point), st (per station: first line, dh,
    the 83 height reached, back and fore distance), end (last point), qc
    (quick-closure words), gap (addresses missing inside the line), bad
    (stations whose dh is not the step of the heights)."""
    data = open(path, 'rb').read().decode('latin-1').split('\n')
    lines, cur, dl, previous = [], None, 0, None
    for n, t in enumerate(data, 1):
        if not t.strip():
            continue
        ws = words(t)
        w0 = ws[0]
        addr = int(w0[2:6]) if w0[:2] in ('11', '41') else None
        if addr is not None:
            # A gap before a line start lies between lines.
            if w0[:2] == '11' and cur is not None and previous is not None and \
                    addr not in (1, previous + 1):
                cur['gap'] = True
            previous = addr
        if w0[:2] == '41':
            if addr == 1:
                dl += 1
            cur = dict(start=n, dl=dl, st=[], rd={}, qc={}, gap=False, end=None)
            lines.append(cur)
            continue
        d = {}
        for w in ws:
            wi = w[:2] if w[:2] in ('11', '41') and w is w0 else (w[:3] if w[2].isdigit() else w[:2])
            d[wi] = w
        pid = ws[0][7:].lstrip('0') if ws[0][:2] == '11' else None
        if '331' in d:
            cur['rd'] = {'B1': value(d['331']), 'line': n, 'dB': value(d['32'])}
        elif '332' in d:
            cur['rd']['F1'] = value(d['332'])
            cur['rd']['dF'] = value(d['32'])
        elif '336' in d:
            cur['rd']['F2'] = value(d['336'])
            cur['rd']['dF2'] = value(d['32'])
        elif '335' in d:
            cur['rd']['B2'] = value(d['335'])
            cur['rd']['dB2'] = value(d['32'])
        elif '571' in d:
            # The station's height difference and its distances: the means of
            # its two readings on each staff.
            r = cur['rd']
            dh = ((r['B1'] - r['F1']) + (r['B2'] - r['F2'])) / 2
            cur['st'].append((r['line'], dh, value(d['83']), (r['dB'] + r['dB2']) / 2,
                              (r['dF'] + r['dF2']) / 2))
            cur['rd'] = {}
            cur['end'] = pid
        elif '83' in d:
            cur['h0'] = (value(d['83']), d['83'][:6], pid)
        elif '505' in d or '515' in d:
            for k in d:
                cur['qc'][k] = d[k]
    for L in lines:
        L['sum'] = sum(x[1] for x in L['st'])
        L['heights'] = (L['st'][-1][2] if L['st'] else L['h0'][0]) - L['h0'][0]
        L['length'] = sum(x[3] + x[4] for x in L['st'])
        L['bad'], prev = [], L['h0'][0]
        for (first, dh, h, db, df) in L['st']:
            if abs((h - prev) - dh) > 0.0002:
                L['bad'].append((first, round(dh, 5), round(h - prev, 5)))
            prev = h
    return lines


def pairs(lines):
    """Forward and return runs of one section: (from, to, forward line, return
    line, h_forward + h_return in mm), each forward line with the first later
    line that runs back between the same two points."""
    out, used = [], set()
    for i, a in enumerate(lines):
        if i in used:
            continue
        for j in range(i + 1, len(lines)):
            b = lines[j]
            if j not in used and b['h0'][2] == a['end'] and b['end'] == a['h0'][2] \
                    and a['h0'][2] != a['end']:
                used.update((i, j))
                out.append((a['h0'][2], a['end'], a, b, (a['sum'] + b['sum']) * 1000))
                break
    return out


if __name__ == "__main__":
    lines = read(sys.argv[1])
    for i, L in enumerate(lines, 1):
        qc = L['qc']
        q = 'qc n=%s dh=%s' % (int(qc['290'][7:]), qc['513'][6:]) if qc else ''
        print(i, 'line', L['start'], 'dl', L['dl'], 'from', L['h0'][2], L['h0'][1], 'to', L['end'],
              'stations', len(L['st']), 'sum %.5f' % L['sum'], 'inst %.5f' % L['heights'],
              'diff %.3fmm' % ((L['sum'] - L['heights']) * 1000), 'len %.1f' % L['length'],
              'gap' if L['gap'] else '', q, L['bad'])
    for frm, to, a, b, delta in pairs(lines):
        print('pair %s-%s: lines %d and %d, %d and %d stations, %.3f and %.3f km, delta %.2f mm'
              % (frm, to, a['start'], b['start'], len(a['st']), len(b['st']),
                 a['length'] / 1000, b['length'] / 1000, delta))
