// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/truetypeoutlines.h"

#include <QPointF>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace zuvela {

namespace {

// FreeType's fixed-point arithmetic, rounding as it does: to the nearest,
// halves away from zero. 16.16 and 26.6 are its fixed-point forms.
qint64 mulDiv(qint64 a, qint64 b, qint64 c)
{
    const bool negative = (a < 0) != (b < 0);
    a = std::abs(a);
    b = std::abs(b);
    const qint64 q = (a * b + c / 2) / c;
    return negative ? -q : q;
}

qint64 mulFix(qint64 a, qint64 b)
{
    const bool negative = (a < 0) != (b < 0);
    const qint64 q = (std::abs(a) * std::abs(b) + 0x8000) >> 16;
    return negative ? -q : q;
}

qint64 divFix(qint64 a, qint64 b)
{
    const bool negative = (a < 0) != (b < 0);
    a = std::abs(a);
    b = std::abs(b);
    const qint64 q = ((a << 16) + (b >> 1)) / b;
    return negative ? -q : q;
}

} // namespace

// Every read is checked against the data's end first: a font file is outside
// input, and a damaged one makes the font not valid or its glyph unreadable.
namespace {

class Bytes
{
public:
    explicit Bytes(const QByteArray &data) : m_data(data) {}
    bool has(qint64 at, qint64 count) const { return at >= 0 && count >= 0 && at + count <= m_data.size(); }
    quint8 u8(qsizetype at) const { return quint8(m_data[at]); }
    quint16 u16(qsizetype at) const { return quint16(u8(at) << 8 | u8(at + 1)); }
    qint16 i16(qsizetype at) const { return qint16(u16(at)); }
    quint32 u32(qsizetype at) const { return quint32(u16(at)) << 16 | u16(at + 2); }

private:
    const QByteArray &m_data;
};

constexpr quint32 tagOf(const char *tag)
{
    return quint32(quint8(tag[0])) << 24 | quint32(quint8(tag[1])) << 16 | quint32(quint8(tag[2])) << 8 |
           quint8(tag[3]);
}

} // namespace

TrueTypeOutlines::Table TrueTypeOutlines::table(qsizetype directory, const char *tag) const
{
    const Bytes b(m_data);
    const int count = b.u16(directory + 4);
    if (!b.has(directory + 12, qint64(count) * 16))
        return {};
    for (int i = 0; i < count; ++i) {
        const qsizetype record = directory + 12 + 16 * i;
        if (b.u32(record) != tagOf(tag))
            continue;
        const qint64 offset = b.u32(record + 8);
        const qint64 length = b.u32(record + 12);
        if (!b.has(offset, length))
            return {};
        return {qsizetype(offset), qsizetype(length)};
    }
    return {};
}

TrueTypeOutlines::TrueTypeOutlines(QByteArray data) : m_data(std::move(data))
{
    const Bytes b(m_data);
    qsizetype directory = 0;
    if (b.has(0, 16) && b.u32(0) == tagOf("ttcf"))
        directory = qsizetype(b.u32(12)); // the collection's first font
    if (!b.has(directory, 12))
        return;
    // 'OTTO' would be PostScript outlines, which this does not read.
    if (const quint32 version = b.u32(directory); version != 0x00010000 && version != tagOf("true"))
        return;
    const Table head = table(directory, "head");
    const Table maxp = table(directory, "maxp");
    const Table hhea = table(directory, "hhea");
    m_hmtx = table(directory, "hmtx");
    m_loca = table(directory, "loca");
    m_glyf = table(directory, "glyf");
    const Table cmap = table(directory, "cmap");
    if (head.length < 54 || maxp.length < 6 || hhea.length < 36 || !m_glyf.length || !cmap.length)
        return;
    const int unitsPerEm = b.u16(head.offset + 18);
    const int locaFormat = b.i16(head.offset + 50);
    m_glyphCount = b.u16(maxp.offset + 4);
    m_advanceCount = b.u16(hhea.offset + 34);
    m_longOffsets = locaFormat == 1;
    if (unitsPerEm < 16 || unitsPerEm > 16384 || (locaFormat != 0 && locaFormat != 1) || m_glyphCount == 0 ||
        m_advanceCount == 0 || m_advanceCount > m_glyphCount)
        return;
    if (m_loca.length < qsizetype(m_glyphCount + 1) * (m_longOffsets ? 4 : 2) ||
        m_hmtx.length < qsizetype(m_advanceCount) * 4 + qsizetype(m_glyphCount - m_advanceCount) * 2)
        return;
    if (!readMaps(cmap))
        return;
    m_unitsPerEm = unitsPerEm; // valid from here on
}

// The maps FreeType chooses from: the full Unicode one first, else the BMP's.
bool TrueTypeOutlines::readMaps(Table cmap)
{
    const Bytes b(m_data);
    if (cmap.length < 4)
        return false;
    const int count = b.u16(cmap.offset + 2);
    if (cmap.length < 4 + qsizetype(count) * 8)
        return false;
    for (int i = 0; i < count; ++i) {
        const qsizetype record = cmap.offset + 4 + 8 * i;
        const int platform = b.u16(record);
        const int encoding = b.u16(record + 2);
        const qint64 at = cmap.offset + qint64(b.u32(record + 4));
        if (!b.has(at, 16) || at >= cmap.offset + cmap.length)
            continue;
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        const int format = b.u16(at);
        if (!unicode)
            continue;
        if (format == 12 && b.has(at, 16 + qint64(b.u32(at + 12)) * 12))
            m_map12 = at;
        else if (format == 4 && b.has(at, 16 + qint64(b.u16(at + 6)) * 4))
            m_map4 = at;
    }
    return m_map12 >= 0 || m_map4 >= 0;
}

quint32 TrueTypeOutlines::glyphIndex(char32_t character) const
{
    if (!isValid())
        return 0;
    const Bytes b(m_data);
    quint32 glyph = 0;
    if (m_map12 >= 0) {
        const quint32 groups = b.u32(m_map12 + 12);
        for (quint32 g = 0; g < groups; ++g) {
            const qsizetype group = m_map12 + 16 + qsizetype(g) * 12;
            const quint32 first = b.u32(group);
            if (character >= first && character <= b.u32(group + 4)) {
                glyph = b.u32(group + 8) + (character - first);
                break;
            }
        }
    } else if (character <= 0xFFFF) {
        const int segments = b.u16(m_map4 + 6) / 2;
        const qsizetype ends = m_map4 + 14;
        const qsizetype starts = ends + 2 * segments + 2;
        const qsizetype deltas = starts + 2 * segments;
        const qsizetype ranges = deltas + 2 * segments;
        for (int s = 0; s < segments; ++s) {
            if (character > b.u16(ends + 2 * s))
                continue;
            const quint16 start = b.u16(starts + 2 * s);
            if (character < start)
                break;
            const quint16 delta = b.u16(deltas + 2 * s);
            const quint16 range = b.u16(ranges + 2 * s);
            if (range == 0) {
                glyph = quint16(character + delta);
            } else {
                const qsizetype at = ranges + 2 * s + range + 2 * qsizetype(character - start);
                if (b.has(at, 2) && b.u16(at) != 0)
                    glyph = quint16(b.u16(at) + delta);
            }
            break;
        }
    }
    return glyph < m_glyphCount ? glyph : 0;
}

qsizetype TrueTypeOutlines::glyphData(quint32 glyph, qsizetype *length) const
{
    const Bytes b(m_data);
    const qsizetype at = m_loca.offset + qsizetype(glyph) * (m_longOffsets ? 4 : 2);
    const qint64 from = m_longOffsets ? b.u32(at) : qint64(b.u16(at)) * 2;
    const qint64 to = m_longOffsets ? b.u32(at + 4) : qint64(b.u16(at + 2)) * 2;
    if (to < from || to > m_glyf.length)
        return -1;
    *length = qsizetype(to - from);
    return m_glyf.offset + qsizetype(from);
}

qreal TrueTypeOutlines::advance(quint32 glyph, int pixelSize) const
{
    if (!isValid() || glyph >= m_glyphCount || pixelSize < 1)
        return 0;
    const Bytes b(m_data);
    const qint64 units = b.u16(m_hmtx.offset + 4 * qsizetype(std::min(glyph, m_advanceCount - 1)));
    // FreeType's linear advance in 16.16 pixels; Qt keeps it to 26.6.
    const qint64 xScale = divFix(qint64(pixelSize) * 64, m_unitsPerEm);
    const qint64 linear = mulDiv(units, xScale, 64);
    return qreal(linear >> 10) / 64;
}

namespace {

struct Point
{
    qint64 x = 0; // font units
    qint64 y = 0;
    bool onCurve = false;
};

/// The contours of points made a path, as Qt makes one of FreeType's outline:
/// a quadratic piece becomes the cubic one of the same curve, the arithmetic
/// in the same order, so that the path is the same to the last bit.
QPainterPath pathOf(const std::vector<Point> &points, const std::vector<int> &ends, qint64 scale)
{
    const auto at = [&](int i) {
        const qreal sixtyFourth = 1 / 64.;
        return QPointF() + QPointF(qreal(mulFix(points[i].x * 64, scale)) * sixtyFourth,
                                   -qreal(mulFix(points[i].y * 64, scale)) * sixtyFourth);
    };
    QPainterPath path;
    int i = 0;
    for (const int last : ends) {
        QPointF start = at(i);
        if (!points[i].onCurve) {
            start = points[last].onCurve ? at(last) : (at(last) + start) / 2.0;
            --i; // the first point is then a control point
        }
        path.moveTo(start);
        QPointF c[4];
        c[0] = start;
        int n = 1;
        while (i < last) {
            ++i;
            c[n++] = at(i);
            if (!points[i].onCurve) {
                if (n < 3)
                    continue;
                c[3] = (c[1] + c[2]) / 2;
                c[2] = (2 * c[1] + c[3]) / 3;
                c[1] = (2 * c[1] + c[0]) / 3;
                --i;
            } else if (n == 2) {
                path.lineTo(c[1]);
                c[0] = c[1];
                n = 1;
                continue;
            } else {
                c[3] = c[2];
                c[2] = (2 * c[1] + c[3]) / 3;
                c[1] = (2 * c[1] + c[0]) / 3;
            }
            path.cubicTo(c[1], c[2], c[3]);
            c[0] = c[3];
            n = 1;
        }
        if (n == 1) {
            path.closeSubpath();
        } else {
            c[3] = start;
            if (n == 2) {
                c[2] = (2 * c[1] + c[3]) / 3;
                c[1] = (2 * c[1] + c[0]) / 3;
            }
            path.cubicTo(c[1], c[2], c[3]);
        }
        ++i;
    }
    return path;
}

} // namespace

std::optional<QPainterPath> TrueTypeOutlines::outline(quint32 glyph, int pixelSize) const
{
    if (!isValid() || glyph >= m_glyphCount || pixelSize < 1 || pixelSize > 1000)
        return std::nullopt;
    qsizetype length = 0;
    const qsizetype at = glyphData(glyph, &length);
    if (at < 0)
        return std::nullopt;
    if (length == 0)
        return QPainterPath(); // a glyph without ink
    const Bytes b(m_data);
    const qsizetype end = at + length;
    if (length < 10)
        return std::nullopt;
    const int contours = b.i16(at);
    if (contours < 0)
        return std::nullopt; // composite
    qsizetype p = at + 10;
    if (p + 2 * qsizetype(contours) + 2 > end)
        return std::nullopt;
    std::vector<int> ends(static_cast<std::size_t>(contours));
    for (int c = 0, previous = -1; c < contours; ++c, p += 2) {
        ends[std::size_t(c)] = b.u16(p);
        if (ends[std::size_t(c)] <= previous)
            return std::nullopt;
        previous = ends[std::size_t(c)];
    }
    const std::size_t count = contours ? std::size_t(ends.back()) + 1 : 0;
    p += 2 + b.u16(p); // past the hinting instructions
    std::vector<Point> points(count);
    std::vector<quint8> flags;
    flags.reserve(count);
    while (flags.size() < count) {
        if (p >= end)
            return std::nullopt;
        const quint8 flag = b.u8(p++);
        std::size_t repeat = 1;
        if (flag & 8) {
            if (p >= end)
                return std::nullopt;
            repeat += b.u8(p++);
        }
        if (flags.size() + repeat > count)
            return std::nullopt;
        flags.insert(flags.end(), repeat, flag);
    }
    // The coordinates, as steps from the point before: a byte with its sign
    // in the flags, a 16-bit number, or no step at all.
    const auto readSteps = [&](quint8 shortStep, quint8 sameOrPositive, qint64 Point::*coordinate) {
        qint64 value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (flags[i] & shortStep) {
                if (p + 1 > end)
                    return false;
                const int step = b.u8(p++);
                value += (flags[i] & sameOrPositive) ? step : -step;
            } else if (!(flags[i] & sameOrPositive)) {
                if (p + 2 > end)
                    return false;
                value += b.i16(p);
                p += 2;
            }
            points[i].*coordinate = value;
        }
        return true;
    };
    if (!readSteps(2, 16, &Point::x) || !readSteps(4, 32, &Point::y))
        return std::nullopt;
    // FreeType puts the glyph's left side bearing at the origin: the outline
    // moves by the difference between the bearing and its leftmost point.
    const qint64 xMin = b.i16(at + 2);
    const qsizetype bearings = m_hmtx.offset + 4 * qsizetype(m_advanceCount);
    const qint64 bearing = glyph < m_advanceCount ? b.i16(m_hmtx.offset + 4 * qsizetype(glyph) + 2)
                                                  : b.i16(bearings + 2 * qsizetype(glyph - m_advanceCount));
    for (std::size_t i = 0; i < count; ++i) {
        points[i].x += bearing - xMin;
        points[i].onCurve = flags[i] & 1;
    }
    // Qt loads the outline in font units and scales it to the size itself.
    const qint64 scale = mulDiv(qint64(pixelSize) * 64, 1 << 10, m_unitsPerEm);
    return pathOf(points, ends, scale);
}

} // namespace zuvela
