#include "programicon.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <map>

namespace {

// The picture at each size as drawn, made into a pixmap only when asked for
// and not kept: the window's icon is asked for once, when the window is
// created (the X server keeps its own copy), and an application-wide icon
// that held every size as a pixmap would keep 350 KiB all day for nothing.
// The build stores each size as bare square ARGB pixels
// (iconpixels/main.cpp), so a file's length tells its size, and no PNG
// decoder is needed. The pixmaps keep ARGB that is not premultiplied, which
// is what the X11 window icon wants.
class PixelFileIconEngine final : public QIconEngine
{
public:
    explicit PixelFileIconEngine(std::map<int, QString> files)
        : m_files(std::move(files))
    {
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const auto &entry : m_files)
            sizes.append(QSize(entry.first, entry.first));
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = sideFor(size);
        return side > 0 ? QSize(side, side).scaled(size, Qt::KeepAspectRatio) : QSize();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = sideFor(size);
        if (side <= 0)
            return {};
        QPixmap picture = load(side);
        // A size between the drawn ones is scaled down from the next larger.
        if (picture.size() != size && !picture.isNull())
            picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return picture;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QIconEngine *clone() const override { return new PixelFileIconEngine(m_files); }

    QString key() const override { return QStringLiteral("PixelFileIconEngine"); }

private:
    // The drawn size to make `size` from: the smallest that is not smaller,
    // else the largest.
    int sideFor(const QSize &size) const
    {
        if (m_files.empty())
            return 0;
        const auto fit = m_files.lower_bound(std::max(size.width(), size.height()));
        return fit != m_files.end() ? fit->first : m_files.rbegin()->first;
    }

    QPixmap load(int side) const
    {
        const QByteArray pixels = QResource(m_files.at(side)).uncompressedData();
        if (pixels.size() != qsizetype(side) * side * 4)
            return {};
        QImage picture(side, side, QImage::Format_ARGB32);
        std::memcpy(picture.bits(), pixels.constData(), std::size_t(pixels.size()));
        return QPixmap::fromImage(std::move(picture), Qt::NoFormatConversion);
    }

    std::map<int, QString> m_files; // by side, in pixels
};

// Waits for the window's first paint event and queues the icon from there:
// the queued call runs once the paint pass is over and the frame has been
// flushed to the display.
class IconAfterFirstPaint final : public QObject
{
public:
    explicit IconAfterFirstPaint(QWidget &window)
        : QObject(&window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QApplication::setWindowIcon(programIcon());
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

QIcon programIcon()
{
    // Every size as drawn, rather than one picture scaled: a 256-pixel
    // drawing scaled to 16 pixels comes out blurred.
    std::map<int, QString> files;
    const QDir pictures(QStringLiteral(":/icons"));
    for (const QString &name : pictures.entryList(QDir::Files)) {
        const QString path = pictures.filePath(name);
        const qint64 bytes = QResource(path).uncompressedSize();
        const auto side = int(std::lround(std::sqrt(double(bytes) / 4)));
        if (side > 0 && qint64(side) * side * 4 == bytes)
            files.emplace(side, path);
    }
    return QIcon(new PixelFileIconEngine(std::move(files)));
}

void setProgramIconAfterFirstPaint(QWidget &window)
{
    new IconAfterFirstPaint(window);
}
