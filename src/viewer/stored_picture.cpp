#include "stored_picture.h"

#include "image_format.h"

#include <QImage>
#include <QResource>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace viewer {

namespace {

#ifdef __linux__
// The pictures' pixels (41 MB for the 35 maps, held for the whole run) are
// carved out of a few large blocks that the system may back with huge pages
// and fills in one call, rather than one allocation each that comes in page
// by page: some ten thousand page faults fewer while the window is built.
// Pictures are made on the user-interface thread only.
class PixelBlock {
public:
    // Room for `bytes` in the current block, or in a new one; nullptr if the
    // system gives no block. The caller's image releases it.
    static std::pair<uchar*, PixelBlock*> take(std::size_t bytes)
    {
        bytes = (bytes + kAlign - 1) / kAlign * kAlign;
        if (bytes > kBlockSize)
            return {nullptr, nullptr};
        if (!current_ || current_->used_ + bytes > kBlockSize) {
            if (current_)
                current_->release();
            current_ = create();
            if (!current_)
                return {nullptr, nullptr};
        }
        PixelBlock* block = current_;
        uchar* at = block->base_ + block->used_;
        block->used_ += bytes;
        ++block->users_;
#ifdef MADV_POPULATE_WRITE
        const auto page = std::uintptr_t(4096);
        const auto from = std::uintptr_t(at) / page * page;
        const auto to = (std::uintptr_t(at) + bytes + page - 1) / page * page;
        (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);  // a hint only
#endif
        return {at, block};
    }

    // An image's cleanup function: the block goes when its last user does.
    static void release(void* block) { static_cast<PixelBlock*>(block)->release(); }

private:
    static constexpr std::size_t kBlockSize = std::size_t(32) << 20;
    static constexpr std::size_t kHugePage = std::size_t(2) << 20;
    static constexpr std::size_t kAlign = 64;

    static PixelBlock* create()
    {
        const std::size_t length = kBlockSize + kHugePage;
        void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return nullptr;
        auto* block = new PixelBlock;
        block->mapped_ = mapped;
        block->length_ = length;
        block->base_ = reinterpret_cast<uchar*>((std::uintptr_t(mapped) + kHugePage - 1) / kHugePage * kHugePage);
        (void)madvise(block->base_, kBlockSize, MADV_HUGEPAGE);  // a hint only
        block->users_ = 1;  // the block in use for new pictures
        return block;
    }

    void release()
    {
        if (--users_ == 0) {
            munmap(mapped_, length_);
            delete this;
        }
    }

    static inline PixelBlock* current_ = nullptr;

    void* mapped_ = nullptr;
    std::size_t length_ = 0;
    uchar* base_ = nullptr;
    std::size_t used_ = 0;
    std::atomic<int> users_{0};
};
#endif

QImage newPicturePixels(int width, int height)
{
#ifdef __linux__
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    const auto [pixels, block] = PixelBlock::take(std::size_t(bytesPerLine) * std::size_t(height));
    if (pixels) {
        QImage image(pixels, width, height, bytesPerLine, QImage::Format_RGB32, &PixelBlock::release, block);
        if (!image.isNull())
            return image;
        PixelBlock::release(block);
    }
#endif
    return QImage(width, height, QImage::Format_RGB32);
}

}  // namespace

std::span<const std::uint8_t> builtInStoredImage(std::string_view name)
{
    const QResource resource(QString::fromUtf8(name.data(), qsizetype(name.size())));
    if (!resource.isValid() || !resource.data())
        throw std::runtime_error("no built-in stored image " + std::string(name));
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        throw std::runtime_error("built-in stored image " + std::string(name) + " is compressed");
    // The data lives in the program's own image for the whole run.
    return {resource.data(), std::size_t(resource.size())};
}

QPixmap pictureFromStoredImage(std::span<const std::uint8_t> storedImage)
{
    const recon::Image decoded = recon::readImage(storedImage);

    // Made straight in the pixel format that pixmaps have on the screen, each
    // palette index looked up in the decoded palette: one pass, and the
    // pixmap takes the image's pixels as they are, without a further
    // conversion.
    QImage image = newPicturePixels(decoded.width, decoded.height);
    if (image.isNull())
        throw std::runtime_error("no memory for a picture of " + std::to_string(decoded.width) + " x " +
                                 std::to_string(decoded.height));
    std::array<QRgb, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = qRgb(decoded.palette[i].red, decoded.palette[i].green, decoded.palette[i].blue);
    const auto width = std::size_t(decoded.width);
    for (int y = 0; y < decoded.height; ++y) {
        const std::uint8_t* in = decoded.pixels.data() + std::size_t(y) * width;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (std::size_t x = 0; x < width; ++x)
            out[x] = colours[in[x]];
    }
    return QPixmap::fromImage(std::move(image));
}

}  // namespace viewer
