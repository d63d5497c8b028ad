/*
 * Draws the program's symbols as vector icons, with no image files. symbolIcon wraps a
 * SymbolEngine in a QIcon, and Qt asks that engine for a picture at whatever size and mode it
 * needs. Each request ends in paint, which maps a 16 by 16 grid onto the target rectangle and
 * hands over to the draw function of the symbol. Those functions work in grid units and take
 * nearly all their colours through tone, which turns them grey for a disabled icon.
 */
#include "icons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QtMath>

namespace {

// Draws a symbol on a 16 by 16 grid, scaled to the size asked for. A
// disabled symbol is drawn in greys.
class SymbolEngine : public QIconEngine
{
public:
    explicit SymbolEngine(Symbol symbol) : m_symbol(symbol) { }

    // QIcon clones its engine when a shared icon has to become separate. The symbol is the
    // engine's whole state, so nothing else needs copying.
    QIconEngine *clone() const override { return new SymbolEngine(m_symbol); }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new pixmap's contents are undefined; without this, stray pixels would show around the
        // symbol.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    // Drawn with as many pixels as the screen shows. Before Qt 6.8 the size
    // asked for is in the screen's pixels already; since, it is in the
    // window's units, to be multiplied by scale.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Example: a size of 16 by 16 at scale 2 draws 32 by 32 pixels.
        QPixmap drawn = pixmap((QSizeF(size) * scale).toSize(), mode, state);
#else
        QPixmap drawn = pixmap(size, mode, state);
#endif
        // Set after drawing, so that the painter in pixmap works in plain pixels. A 32 pixel
        // picture with ratio 2 then takes up 16 units in the window.
        drawn.setDevicePixelRatio(scale);
        return drawn;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // The painter may be the caller's own, so its pen, brush and transform are put back at the
        // end; the draw functions change them freely.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // Comes after the translation, or the rectangle's offset would be scaled too. In a
        // rectangle 32 wide the factor is 2, so grid point (8, 8) lands 16 pixels from the corner.
        // A rectangle that is not square stretches the symbol.
        painter->scale(rect.width() / 16.0, rect.height() / 16.0);
        const bool grey = mode == QIcon::Disabled;
        // A new Symbol needs its own case here; without one its icon comes out empty.
        switch (m_symbol) {
        case Symbol::OpenFolder:
            drawOpenFolder(painter, grey);
            break;
        case Symbol::WebBrowser:
            drawGlobe(painter, grey);
            break;
        case Symbol::Drive:
            drawDrive(painter, grey);
            break;
        case Symbol::Program:
            drawProgram(painter, grey);
            break;
        case Symbol::MoreItems:
            drawMoreItems(painter, grey);
            break;
        case Symbol::Question:
            drawQuestion(painter, grey);
            break;
        case Symbol::Information:
            drawInformation(painter, grey);
            break;
        case Symbol::Warning:
            drawWarning(painter, grey);
            break;
        case Symbol::Critical:
            drawCritical(painter, grey);
            break;
        case Symbol::Accept:
            drawAccept(painter, grey);
            break;
        case Symbol::Reject:
            drawReject(painter, grey);
            break;
        case Symbol::Save:
            drawSave(painter, grey);
            break;
        }
        painter->restore();
    }

private:
    // A disabled symbol's grey keeps the colour's lightness, lifted: a red
    // and a blue of the same lightness give the same grey.
    static QColor tone(QRgb rgb, bool grey)
    {
        // Example: the folder's 0x4a90d9 has a qGray of 131 and becomes grey 211, while black
        // becomes 80. From 175 upwards the sum reaches the cap and the result is white. The
        // colours carry no alpha byte, which is harmless because fromRgb ignores it and makes them
        // opaque.
        return grey ? QColor::fromHsv(0, 0, qMin(255, qGray(rgb) + 80)) : QColor::fromRgb(rgb);
    }

    static QPen outline(QRgb rgb, bool grey, qreal width = 0.9)
    {
        // The width is in grid units and grows with the icon: 0.9 is 1.8 pixels in a 32 pixel
        // icon.
        QPen pen(tone(rgb, grey), width);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }

    // The lines through points, closed into a shape unless open is asked.
    static QPainterPath path(std::initializer_list<QPointF> points, bool open = false)
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points)));
        if (!open)
            path.closeSubpath();
        return path;
    }

    // A shade from one colour at the top to another at the bottom.
    static QLinearGradient shade(qreal top, qreal bottom, QRgb from, QRgb to, bool grey)
    {
        // Both ends have the same x, so the shade runs straight down, between two heights given in
        // grid units; beyond them the end colours continue.
        QLinearGradient gradient(0, top, 0, bottom);
        gradient.setColorAt(0, tone(from, grey));
        gradient.setColorAt(1, tone(to, grey));
        return gradient;
    }

    static void drawOpenFolder(QPainter *p, bool grey)
    {
        p->setPen(outline(0x2a5d9a, grey));
        p->setBrush(tone(0x4a90d9, grey));
        // The back of the folder goes first; the front flap is painted over it and shares its
        // bottom corners.
        p->drawPath(path({{1.5, 13.5}, {1.5, 3.0}, {5.5, 3.0}, {6.7, 4.5}, {13.0, 4.5}, {13.0, 13.5}}));
        p->setBrush(shade(7, 13.5, 0xbcdaf7, 0x7fb5ea, grey));
        p->drawPath(path({{1.5, 13.5}, {3.8, 7.0}, {15.0, 7.0}, {13.0, 13.5}}));
    }

    static void drawGlobe(QPainter *p, bool grey)
    {
        const QPointF centre(8, 8);
        const qreal r = 6.5;
        // The light centre sits up and left of the globe's own centre, which makes it look round.
        QRadialGradient sea(QPointF(6, 5.5), 9);
        sea.setColorAt(0, tone(0x9fd0f5, grey));
        sea.setColorAt(1, tone(0x2f78c4, grey));
        p->setPen(outline(0x1d4f86, grey));
        p->setBrush(sea);
        p->drawEllipse(centre, r, r);

        // Meridians and parallels.
        p->setPen(QPen(QColor(255, 255, 255, 210), 0.7));
        // Without this, the narrow ellipse of the meridians would be filled with the sea's
        // gradient again.
        p->setBrush(Qt::NoBrush);
        p->drawEllipse(centre, 2.9, r);
        p->drawLine(QPointF(8, 8 - r), QPointF(8, 8 + r));
        p->drawLine(QPointF(8 - r, 8), QPointF(8 + r, 8));
        for (qreal dy : {-3.3, 3.3}) {
            // Half the chord at height dy, so that the line ends on the rim: with r 6.5 and dy 3.3
            // it is 5.6, and the line runs from x 2.4 to 13.6.
            const qreal half = qSqrt(r * r - dy * dy);
            p->drawLine(QPointF(8 - half, 8 + dy), QPointF(8 + half, 8 + dy));
        }
    }

    static void drawDrive(QPainter *p, bool grey)
    {
        p->setPen(outline(0x5a5a5a, grey));
        p->setBrush(shade(4.5, 12, 0xe6e6e6, 0x9c9c9c, grey));
        p->drawRoundedRect(QRectF(1.5, 4.5, 13, 7.5), 1.5, 1.5);
        p->drawLine(QPointF(3, 9.5), QPointF(9.5, 9.5));
        p->setPen(Qt::NoPen);
        p->setBrush(tone(0x3cb043, grey));
        p->drawEllipse(QPointF(12.3, 9.5), 0.9, 0.9);
    }

    // A line with round ends.
    static QPen stroke(QRgb rgb, bool grey, qreal width)
    {
        QPen pen = outline(rgb, grey, width);
        pen.setCapStyle(Qt::RoundCap);
        return pen;
    }

    // Two chevrons pointing right: "more items than fit", in the colour of
    // the menu bar's text, light or dark.
    static void drawMoreItems(QPainter *p, bool grey)
    {
        // Read at each drawing, so the chevrons follow a change of the desktop's colours. The
        // palette has its own disabled colour, hence no call to tone.
        const QPalette palette = QGuiApplication::palette();
        QPen pen(palette.color(grey ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText), 1.6);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        // The chevrons cover x 4 to 7.5 and 8.5 to 12, which centres the pair on the grid.
        for (qreal x : {4.0, 8.5}) {
            const QPointF chevron[] = {{x, 4.5}, {x + 3.5, 8}, {x, 11.5}};
            p->drawPolyline(chevron, 3);
        }
    }

    // A round badge shaded from a light to a dark tone, with a darker rim.
    static void drawBadge(QPainter *p, QRgb light, QRgb dark, QRgb rim, bool grey)
    {
        QRadialGradient fill(QPointF(6.2, 5.2), 10);
        fill.setColorAt(0, tone(light, grey));
        fill.setColorAt(1, tone(dark, grey));
        p->setPen(outline(rim, grey, 0.8));
        p->setBrush(fill);
        // Radius 7.1 plus half the 0.8 rim reaches 7.5 from the centre, just inside the grid. The
        // rim's pen and the gradient stay set, so callers choose their own before drawing the
        // mark.
        p->drawEllipse(QPointF(8, 8), 7.1, 7.1);
    }

    static void drawQuestion(QPainter *p, bool grey)
    {
        drawBadge(p, 0x7db3f0, 0x1f5fae, 0x174a8a, grey);
        QPainterPath hook;
        hook.moveTo(5.75, 6.1);
        // The arc has its centre at (8, 5.8) and radius 2.25. It starts at the left, and the
        // negative sweep takes it clockwise over the top and down to the lower right, at about
        // (9.4, 7.5); the curve after it leads back to the middle, above the dot.
        hook.arcTo(QRectF(5.75, 3.55, 4.5, 4.5), 180, -230);
        hook.quadTo(QPointF(8.0, 8.3), QPointF(8.0, 9.7));
        // White needs no grey version: tone would cap it at 255 and return white.
        p->setPen(stroke(0xffffff, false, 1.75));
        p->setBrush(Qt::NoBrush);
        p->drawPath(hook);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(Qt::white));
        p->drawEllipse(QPointF(8.0, 12.2), 1.1, 1.1);
    }

    static void drawInformation(QPainter *p, bool grey)
    {
        drawBadge(p, 0x7db3f0, 0x1f5fae, 0x174a8a, grey);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(Qt::white));
        p->drawEllipse(QPointF(8.0, 4.7), 1.15, 1.15);
        p->drawRoundedRect(QRectF(7.0, 6.8, 2.0, 5.9), 0.6, 0.6);
    }

    static void drawWarning(QPainter *p, bool grey)
    {
        QPen rim = outline(0xa86a00, grey, 0.8);
        p->setPen(rim);
        p->setBrush(shade(1.5, 14.5, 0xffd95a, 0xf2a20c, grey));
        // With the round joins of outline, the rim adds just 0.4 around the sharp corners, so the
        // triangle stays within the grid.
        p->drawPath(path({{8.0, 1.2}, {15.3, 14.3}, {0.7, 14.3}}));
        // Unlike the white marks on the badges, this dark one goes through tone: disabled, it is
        // grey 119 on a nearly white triangle.
        p->setPen(stroke(0x3a2800, grey, 1.8));
        p->drawLine(QPointF(8.0, 5.6), QPointF(8.0, 9.6));
        p->setPen(Qt::NoPen);
        p->setBrush(tone(0x3a2800, grey));
        p->drawEllipse(QPointF(8.0, 12.0), 1.05, 1.05);
    }

    static void drawCritical(QPainter *p, bool grey)
    {
        drawBadge(p, 0xf47c6c, 0xc5281c, 0x8e1b12, grey);
        p->setPen(stroke(0xffffff, false, 1.9));
        p->drawLine(QPointF(5.4, 5.4), QPointF(10.6, 10.6));
        p->drawLine(QPointF(10.6, 5.4), QPointF(5.4, 10.6));
    }

    // A tick.
    static void drawAccept(QPainter *p, bool grey)
    {
        p->setPen(stroke(0x2e8b36, grey, 2.4));
        p->setBrush(Qt::NoBrush);
        const QPointF tick[] = {{2.8, 8.6}, {6.3, 12.0}, {13.3, 4.2}};
        p->drawPolyline(tick, 3);
    }

    // A cross.
    static void drawReject(QPainter *p, bool grey)
    {
        p->setPen(stroke(0xc62828, grey, 2.4));
        p->drawLine(QPointF(3.8, 3.8), QPointF(12.2, 12.2));
        p->drawLine(QPointF(12.2, 3.8), QPointF(3.8, 12.2));
    }

    // A floppy disk: its case, the metal shutter at the top and the label.
    static void drawSave(QPainter *p, bool grey)
    {
        p->setPen(outline(0x243a57, grey, 0.8));
        p->setBrush(shade(1.5, 14.5, 0x6688b3, 0x3b5678, grey));
        // Painted from back to front: the case with its cut corner, the shutter, the slot in it,
        // the label and its lines.
        p->drawPath(path({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}));
        p->setPen(Qt::NoPen);
        p->setBrush(tone(0xdde3ea, grey));
        p->drawRect(QRectF(4.3, 1.9, 7.0, 4.3));
        // The same colour as the foot of the case, so the slot looks like a hole in the shutter.
        p->setBrush(tone(0x3b5678, grey));
        p->drawRect(QRectF(8.6, 2.6, 1.6, 2.9));
        p->setBrush(tone(0xf7f7f7, grey));
        p->drawRoundedRect(QRectF(3.4, 8.4, 9.2, 5.6), 0.6, 0.6);
        p->setPen(QPen(tone(0xa9b4c2, grey), 0.6));
        p->drawLine(QPointF(4.7, 10.2), QPointF(11.3, 10.2));
        p->drawLine(QPointF(4.7, 12.2), QPointF(11.3, 12.2));
    }

    // The program's picture (icons/korvel.svg, drawn here so that showing it
    // reads no image file): a page with a list of links and a chain link, on
    // a 48 by 48 grid.
    static void drawProgram(QPainter *p, bool grey)
    {
        // Multiplies the scale that paint has set: in a 48 pixel icon one unit here is one pixel.
        // All widths below are in these smaller units, and paint's restore undoes the change.
        p->scale(16.0 / 48.0, 16.0 / 48.0);
        p->setPen(outline(0x3c4a5c, grey, 2));
        p->setBrush(shade(3, 45, 0xffffff, 0xe8eef5, grey));
        p->drawPath(path({{8, 3}, {30, 3}, {40, 13}, {40, 45}, {8, 45}}));
        p->setBrush(tone(0xc9d5e3, grey));
        // The turned-down corner is left open because the page's outline already draws its
        // slanting edge; filling closes the shape by itself.
        p->drawPath(path({{30, 3}, {30, 13}, {40, 13}}, true));

        const QColor link = tone(0x1f6fd1, grey);
        p->setPen(Qt::NoPen);
        p->setBrush(link);
        for (qreal y : {17, 24, 31})
            p->drawEllipse(QPointF(14, y), 2, 2);
        QPen line(link, 2.6);
        line.setCapStyle(Qt::RoundCap);
        p->setPen(line);
        // Each line has the height of one of the bullets above: 17, 24 and 31.
        p->drawLine(QPointF(19, 17), QPointF(28, 17));
        p->drawLine(QPointF(19, 24), QPointF(33, 24));
        p->drawLine(QPointF(19, 31), QPointF(25, 31));

        QPen chain(tone(0xe07a10, grey), 3);
        chain.setCapStyle(Qt::RoundCap);
        p->setPen(chain);
        p->setBrush(Qt::NoBrush);
        for (const QPointF centre : {QPointF(30, 36.5), QPointF(38, 40.5)}) {
            // Each link is turned about its own centre. Without save and restore, the second would
            // be moved and turned on top of the first one's transform.
            p->save();
            p->translate(centre);
            p->rotate(-35);
            p->drawRoundedRect(QRectF(-6, -3.5, 12, 7), 3.5, 3.5);
            p->restore();
        }
    }

    Symbol m_symbol;
};

} // namespace

QIcon symbolIcon(Symbol symbol)
{
    // The QIcon takes ownership of the engine; nothing is drawn until a picture is asked for.
    return QIcon(new SymbolEngine(symbol));
}

QIcon korvelIcon()
{
    return symbolIcon(Symbol::Program);
}
