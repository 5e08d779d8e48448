/*
 * Loads and creates pictures held as cairo image surfaces, each Picture owning its surface until
 * it is destroyed. Load checks the file's first eight bytes for the PNG signature, rewinds, lets
 * cairo decode through ReadStream, and redraws any non-ARGB32 result onto a blank surface from
 * Create. LoadPicture maps an empty path to nullptr.
 */
#include "ui/picture.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "ui/control_error.h"

namespace kenvar::ui {
namespace {

constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P',  'N',  'G',
                                                        '\r', '\n', 0x1A, '\n'};

// Moves the stream position; a file shorter than eight bytes fails on gcount.
bool HasPngSignature(std::ifstream& in) {
  std::array<unsigned char, 8> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  return in.gcount() == static_cast<std::streamsize>(head.size()) && head == kPngSignature;
}

// A short read reports CAIRO_STATUS_READ_ERROR, so a truncated file ends in Load's invalid-picture
// error.
cairo_status_t ReadStream(void* closure, unsigned char* data, unsigned int length) {
  auto& in = *static_cast<std::ifstream*>(closure);
  in.read(reinterpret_cast<char*>(data), length);
  return in.gcount() == static_cast<std::streamsize>(length) ? CAIRO_STATUS_SUCCESS
                                                             : CAIRO_STATUS_READ_ERROR;
}

}  // namespace

std::shared_ptr<Picture> Picture::Create(int width_px, int height_px) {
  if (width_px < 0 || height_px < 0) RaiseUiError(error_number::kInvalidCall, "Picture");
  auto* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_px, height_px);
  return std::shared_ptr<Picture>(new Picture(surface));
}

std::shared_ptr<Picture> Picture::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) RaiseUiError(error_number::kFileNotFound, "LoadPicture", "File not found: " + path);
  if (!HasPngSignature(in)) {
    RaiseUiError(error_number::kInvalidPicture, "LoadPicture", "Invalid picture: " + path);
  }
  // Cairo's decoder reads the signature itself, so the bytes consumed by the check are given back.
  in.seekg(0);
  auto* surface = cairo_image_surface_create_from_png_stream(ReadStream, &in);
  // Cairo returns an error surface rather than none, and it is destroyed before raising.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    RaiseUiError(error_number::kInvalidPicture, "LoadPicture", "Invalid picture: " + path);
  }
  // Draw on it freely, whatever format the file had.
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    // Paints the decoded image at the origin of a transparent ARGB32 copy, then releases the
    // decoded surface.
    auto picture =
        Create(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    cairo_t* cr = cairo_create(picture->surface_);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return picture;
  }
  return std::shared_ptr<Picture>(new Picture(surface));
}

Picture::~Picture() {
  cairo_surface_destroy(surface_);
}

int Picture::WidthPixels() const {
  return cairo_image_surface_get_width(surface_);
}
int Picture::HeightPixels() const {
  return cairo_image_surface_get_height(surface_);
}

// Out-of-range coordinates give 0. Flushing exposes pending drawing; each pixel is four bytes, so
// (3, 2) reads from 2 * stride + 12.
std::uint32_t Picture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= WidthPixels() || y >= HeightPixels()) return 0;
  cairo_surface_flush(surface_);
  const auto stride = static_cast<std::ptrdiff_t>(cairo_image_surface_get_stride(surface_));
  const unsigned char* row = cairo_image_surface_get_data(surface_) + y * stride;
  std::uint32_t pixel = 0;
  std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
  return pixel;
}

std::shared_ptr<Picture> LoadPicture(const std::string& path) {
  if (path.empty()) return nullptr;
  return Picture::Load(path);
}

}  // namespace kenvar::ui
