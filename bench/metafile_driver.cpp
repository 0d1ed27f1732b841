// SPDX-License-Identifier: GPL-3.0-or-later
// Driver of bench/metafile_bench.sh: plays a metafile (our player) or renders an SVG (Qt's
// QSvgRenderer, for libwmf's wmf2svg output) ROUNDS times onto a 768 x 384 image, prints the
// seconds per round, and saves the last image; or compares two images.
//   metafile_driver play FILE ROUNDS OUT.png
//   metafile_driver svg FILE.svg ROUNDS OUT.png     (when built with Qt Svg)
//   metafile_driver compare A.png B.png             (share of pixels that differ by more than 90)
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "engine/metafile/Metafile.h"
#ifdef PAGRIN_BENCH_SVG
#include <QSvgRenderer>
#endif

namespace {

QImage blank() {
    QImage image(768, 384, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

int compare(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 2;
    qint64 differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            differ +=
                std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 90;
        }
    std::printf("%.4f\n", double(differ) / (a.width() * a.height()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("compare") && argc == 4)
        return compare(QImage(QString::fromLocal8Bit(argv[2])), QImage(QString::fromLocal8Bit(argv[3])));
    if (argc != 5) {
        std::fprintf(stderr, "usage: metafile_driver play|svg FILE ROUNDS OUT.png | compare A.png B.png\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly)) return 2;
    const QByteArray data = file.readAll();
    const int rounds = std::max(1, std::atoi(argv[3]));
    QImage image = blank();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        image = blank();
        QPainter painter(&image);
        if (mode == QLatin1String("play")) {
            const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data.constData()),
                                                   size_t(data.size()));
            pagrin::engine::metafile::playMetafile(painter, QRectF(0, 0, 768, 384), bytes);
        } else {
#ifdef PAGRIN_BENCH_SVG
            QSvgRenderer svg(data);  // parsing counts: the SVG is new for every picture
            svg.render(&painter, QRectF(0, 0, 768, 384));
#else
            std::fprintf(stderr, "built without Qt Svg\n");
            return 2;
#endif
        }
    }
    std::printf("%.6f\n", timer.nsecsElapsed() / 1e9 / rounds);
    image.save(QString::fromLocal8Bit(argv[4]));
    return 0;
}
