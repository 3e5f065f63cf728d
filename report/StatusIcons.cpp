/*
 * Draws the three status icons in two ways from one set of coordinates on a 16 × 16 grid: as
 * inline SVG markup and as a QImage painted with QPainter. Each icon uses the same points, fills
 * and strokes in both forms: a triangle with a bar and a dot, a circle with a tick, and a circle
 * with a cross. A change to one form has to be copied into the other. None yields an empty string
 * or a null image.
 */
#include "report/StatusIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace vorlane {

// Both forms draw the same shapes on a 16 × 16 grid.

QString StatusIconSvg(StatusIcon status, int size)
{
    // Holds only the inner elements; the single outer svg element is wrapped around them below for
    // all three icons.
    QString shapes;
    switch (status) {
    case StatusIcon::Warning:
        shapes =
            QStringLiteral("<path d=\"M8 1 15 14.5H1Z\" fill=\"#ffcc00\" stroke=\"#966e00\" stroke-linejoin=\"round\"/>"
                           "<path d=\"M8 5.5V9.5\" stroke=\"#000\" stroke-width=\"1.8\" stroke-linecap=\"round\"/>"
                           "<circle cx=\"8\" cy=\"12.2\" r=\"0.95\" fill=\"#000\"/>");
        break;
    case StatusIcon::Ok:
        shapes = QStringLiteral("<circle cx=\"8\" cy=\"8\" r=\"7\" fill=\"#28aa3c\" stroke=\"#006e00\"/>"
                                "<path d=\"M4.5 8.2 7 10.8 11.5 5.3\" fill=\"none\" stroke=\"#fff\" stroke-width=\"2\" "
                                "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>");
        break;
    case StatusIcon::Error:
        shapes = QStringLiteral("<circle cx=\"8\" cy=\"8\" r=\"7\" fill=\"#d71e1e\" stroke=\"#820000\"/>"
                                "<path d=\"M5.2 5.2 10.8 10.8M10.8 5.2 5.2 10.8\" stroke=\"#fff\" stroke-width=\"2\" "
                                "stroke-linecap=\"round\"/>");
        break;
    // Returns before the wrapper, so None gives empty markup and not an empty svg element.
    case StatusIcon::None: return {};
    }
    // The viewBox keeps the 16-unit coordinates while width and height scale them: at size 20 each
    // unit is 1.25 CSS pixels. Both %1 markers take `size`, because QString::arg fills every
    // occurrence of the lowest marker.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"icon\" width=\"%1\" height=\"%1\" "
                          "viewBox=\"0 0 16 16\" aria-hidden=\"true\">")
               .arg(size)
           + shapes + QStringLiteral("</svg>");
}

QImage DrawStatusIcon(StatusIcon status, int pixels)
{
    // A zero or negative size also gives the null image, because there is no square to paint.
    if (status == StatusIcon::None || pixels <= 0)
        return {};
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // Starts fully transparent, so the corners outside the circle or triangle stay see-through.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the grid onto the image: at 32 pixels each unit is 2 pixels, so the radius-7 circle is
    // drawn with radius 14.
    p.scale(pixels / 16.0, pixels / 16.0);
    switch (status) {
    case StatusIcon::Warning: {
        QPainterPath triangle;
        triangle.moveTo(8, 1);
        triangle.lineTo(15, 14.5);
        triangle.lineTo(1, 14.5);
        triangle.closeSubpath();
        // These decimal components are the SVG's hex colours; the outline uses the same round
        // join, so the two forms match.
        p.setPen(QPen(QColor(150, 110, 0), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(255, 204, 0));
        p.drawPath(triangle);
        p.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
        // The dot is drawn without a pen, so its radius stays 0.95 units and does not grow by half
        // a pen width.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(8, 12.2), 0.95, 0.95);
        break;
    }
    case StatusIcon::Ok:
        p.setPen(QPen(QColor(0, 110, 0), 1));
        p.setBrush(QColor(40, 170, 60));
        p.drawEllipse(QPointF(8, 8), 7, 7);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4.5, 8.2), QPointF(7, 10.8), QPointF(11.5, 5.3)}));
        break;
    case StatusIcon::Error:
        p.setPen(QPen(QColor(130, 0, 0), 1));
        p.setBrush(QColor(215, 30, 30));
        p.drawEllipse(QPointF(8, 8), 7, 7);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5.2, 5.2), QPointF(10.8, 10.8));
        p.drawLine(QPointF(10.8, 5.2), QPointF(5.2, 10.8));
        break;
    // Never reached after the early return; it is listed so the switch names every enumerator.
    case StatusIcon::None: break;
    }
    return image;
}

}  // namespace vorlane
