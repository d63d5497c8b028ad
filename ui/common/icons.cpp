#include "icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerIcons()
{
    Q_INIT_RESOURCE(icons);
}

void initKorvelResources()
{
    static const bool registered = (registerIcons(), true);
    Q_UNUSED(registered);
}

QIcon korvelIcon()
{
    initKorvelResources();
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/korvel-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/korvel-48.png"), QSize(48, 48));
    icon.addFile(QStringLiteral(":/icons/korvel-64.png"), QSize(64, 64));
    return icon;
}

namespace {

// Draws a symbol on a 16 by 16 grid, scaled to the size asked for. A
// disabled symbol is drawn in greys.
class SymbolEngine : public QIconEngine
{
public:
    explicit SymbolEngine(Symbol symbol) : m_symbol(symbol) { }

    QIconEngine *clone() const override { return new SymbolEngine(m_symbol); }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 16.0, rect.height() / 16.0);
        const bool grey = mode == QIcon::Disabled;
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
        }
        painter->restore();
    }

private:
    static QColor tone(QRgb rgb, bool grey)
    {
        const QColor colour = QColor::fromRgb(rgb);
        return grey ? QColor::fromHsv(0, 0, qMin(255, colour.value() + 40)) : colour;
    }

    static QPen outline(QRgb rgb, bool grey, qreal width = 0.9)
    {
        QPen pen(tone(rgb, grey), width);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }

    static void drawOpenFolder(QPainter *p, bool grey)
    {
        QPainterPath back;
        back.moveTo(1.5, 13.5);
        back.lineTo(1.5, 3.0);
        back.lineTo(5.5, 3.0);
        back.lineTo(6.7, 4.5);
        back.lineTo(13.0, 4.5);
        back.lineTo(13.0, 13.5);
        back.closeSubpath();
        p->setPen(outline(0x2a5d9a, grey));
        p->setBrush(tone(0x4a90d9, grey));
        p->drawPath(back);

        QPainterPath front;
        front.moveTo(1.5, 13.5);
        front.lineTo(3.8, 7.0);
        front.lineTo(15.0, 7.0);
        front.lineTo(13.0, 13.5);
        front.closeSubpath();
        QLinearGradient light(0, 7, 0, 13.5);
        light.setColorAt(0, tone(0xbcdaf7, grey));
        light.setColorAt(1, tone(0x7fb5ea, grey));
        p->setBrush(light);
        p->drawPath(front);
    }

    static void drawGlobe(QPainter *p, bool grey)
    {
        const QPointF centre(8, 8);
        const qreal r = 6.5;
        QRadialGradient sea(QPointF(6, 5.5), 9);
        sea.setColorAt(0, tone(0x9fd0f5, grey));
        sea.setColorAt(1, tone(0x2f78c4, grey));
        p->setPen(outline(0x1d4f86, grey));
        p->setBrush(sea);
        p->drawEllipse(centre, r, r);

        // Meridians and parallels.
        p->setPen(QPen(QColor(255, 255, 255, 210), 0.7));
        p->setBrush(Qt::NoBrush);
        p->drawEllipse(centre, 2.9, r);
        p->drawLine(QPointF(8, 8 - r), QPointF(8, 8 + r));
        p->drawLine(QPointF(8 - r, 8), QPointF(8 + r, 8));
        for (qreal dy : {-3.3, 3.3}) {
            const qreal half = qSqrt(r * r - dy * dy);
            p->drawLine(QPointF(8 - half, 8 + dy), QPointF(8 + half, 8 + dy));
        }
    }

    static void drawDrive(QPainter *p, bool grey)
    {
        QLinearGradient metal(0, 4.5, 0, 12);
        metal.setColorAt(0, tone(0xe6e6e6, grey));
        metal.setColorAt(1, tone(0x9c9c9c, grey));
        p->setPen(outline(0x5a5a5a, grey));
        p->setBrush(metal);
        p->drawRoundedRect(QRectF(1.5, 4.5, 13, 7.5), 1.5, 1.5);
        p->drawLine(QPointF(3, 9.5), QPointF(9.5, 9.5));
        p->setPen(Qt::NoPen);
        p->setBrush(tone(0x3cb043, grey));
        p->drawEllipse(QPointF(12.3, 9.5), 0.9, 0.9);
    }

    Symbol m_symbol;
};

} // namespace

QIcon symbolIcon(Symbol symbol)
{
    return QIcon(new SymbolEngine(symbol));
}
