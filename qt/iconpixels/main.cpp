// Build tool: writes each PNG named on the command line as its bare pixels,
// 32-bit ARGB, not premultiplied, in the byte order of the machine that
// runs it, rows top to bottom with no padding, into OUTPUT_DIR under the
// same name with ".argb" for ".png". The program then puts its picture
// together without a PNG decoder: see programicon.cpp.
//   shop-helper-iconpixels OUTPUT_DIR PNG...
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR PNG...\n", argv[0]);
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const QString png = QString::fromLocal8Bit(argv[i]);
        const QImage picture = QImage(png, "PNG").convertToFormat(QImage::Format_ARGB32);
        QFile pixels(output.filePath(QFileInfo(png).completeBaseName() + QStringLiteral(".argb")));
        if (picture.isNull() || picture.bytesPerLine() != picture.width() * 4
            || !pixels.open(QIODevice::WriteOnly)
            || pixels.write(reinterpret_cast<const char *>(picture.constBits()),
                            picture.sizeInBytes())
                   != picture.sizeInBytes()) {
            std::fprintf(stderr, "%s: cannot turn %s into pixels\n", argv[0], argv[i]);
            return 1;
        }
    }
    return 0;
}
