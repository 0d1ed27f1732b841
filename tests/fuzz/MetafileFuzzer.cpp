// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target over the metafile player: arbitrary bytes are probed and played as an EMF or
// WMF onto an image and onto a PDF page (the two devices pictures are printed on). A crash, a
// sanitizer report, a read past the input or a run out of time or memory is a fault; a refused
// picture is an outcome. Afterwards the painter must be back in the state it was given.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/metafile/Metafile.h"

using namespace pagrin::engine::metafile;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void playOnto(QPainter& painter, std::span<const std::byte> bytes) {
    const QTransform before = painter.worldTransform();
    const bool clipped = painter.hasClipping();
    playMetafile(painter, QRectF(10, 10, 120, 80), bytes);
    check(painter.worldTransform() == before && painter.hasClipping() == clipped);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    if (probeMetafile(bytes).kind == MetafileKind::None) return 0;
    QImage image(140, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        playOnto(painter, bytes);
    }
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    QPainter painter(&writer);
    painter.setClipRect(QRectF(0, 0, 100, 100));
    playOnto(painter, bytes);
    return 0;
}
