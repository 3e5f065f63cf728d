// The window icon comes from the PNGs that are also installed into the
// desktop's icon theme; every size must be there and drawn at its own size.
#include "app/shell/ApplicationIcon.h"

#include <QImage>
#include <QPixmap>
#include <QString>

#include <gtest/gtest.h>

namespace {

using vorlane::ApplicationIcon;
using vorlane::ApplicationIconSizes;

// Visible pixels in the centre of the image: the magnifier's glass is drawn there.
bool HasOpaqueCentre(const QImage& image)
{
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    return centre.alpha() > 200;
}

TEST(ApplicationIcon, EveryResourceImageHasTheSizeItIsNamedFor)
{
    for (const int size : ApplicationIconSizes) {
        SCOPED_TRACE(size);
        const QImage image(QStringLiteral(":/icons/vorlane-%1.png").arg(size));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_TRUE(HasOpaqueCentre(image));
        // The corners lie outside the page and stay transparent.
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    }
}

TEST(ApplicationIcon, OffersEverySizeWithoutScaling)
{
    const QIcon icon = ApplicationIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> available = icon.availableSizes();
    for (const int size : ApplicationIconSizes) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(available.contains(QSize(size, size)));
        const QPixmap pixmap = icon.pixmap(QSize(size, size));
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), QSize(size, size));
        // Each size is the file drawn for it, not another size scaled (compared
        // premultiplied, as a pixmap holds it).
        const QImage drawn(QStringLiteral(":/icons/vorlane-%1.png").arg(size));
        EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

}  // namespace
