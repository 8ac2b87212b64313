#include "Platform/Pdf/PdfDocument.h"

#include <cairo.h>
#include <poppler.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/Dispatch/ExitGate.h"
#include "Platform/Draw/DrawContext.h"

namespace Platform {

namespace {

struct SurfaceDestroy {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroy {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// Whether the document has a page of that index; asked under a pass through the gate.
bool hasPage(PopplerDocument* document, int index) {
  return index >= 0 && index < poppler_document_get_n_pages(document);
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The scale that shows a page of `width` × `height` points in the picture: filling it when the
// two shapes are all but the same, so that a hair's difference leaves no thin bar, else fitting.
double screenScale(double width, double height, int pictureWidth, int pictureHeight) {
  const double across = pictureWidth / width;
  const double down = pictureHeight / height;
  const double fit = std::min(across, down);
  const double fill = std::max(across, down);
  return fill / fit < 1.01 ? fill : fit;
}

void shutPoppler();

// Poppler's global parameters are destroyed at the program's exit, while threads the exit does
// not wait for (a file's thumbnail, the page count of a deck just made) may be inside poppler,
// or let a document go into parameters already freed. The gate is shut at the exit before
// poppler's own state goes: exit handlers run in the reverse order of their registering, and
// poppler's was registered as it loaded. A document let go after that is left to the ending
// process. Never destroyed, as threads may still knock on it.
ExitGate& poppler() {
  static ExitGate* const gate = [] {
    auto* made = new ExitGate;
    std::atexit(shutPoppler);
    return made;
  }();
  return *gate;
}

void shutPoppler() { poppler().shut(); }

// A document let go once the gate is shut stays here, where a leak checker running at the
// end still finds it.
void leaveToTheEnd(PopplerDocument* document) {
  static std::mutex* const lock = new std::mutex;
  static std::vector<PopplerDocument*>* const left = new std::vector<PopplerDocument*>;
  const std::lock_guard hold(*lock);
  left->push_back(document);
}

}  // namespace

tl::expected<std::unique_ptr<PdfDocument>, PdfDocument::Problem> PdfDocument::fromData(
    std::string_view bytes) {
  if (bytes.size() > largestFile) return tl::unexpected(Problem::tooLarge);
  const ExitGate::Pass pass = poppler().enter();
  if (!pass) return tl::unexpected(Problem::unreadable);
  GBytes* data = g_bytes_new(bytes.data(), bytes.size());
  GError* error = nullptr;
  PopplerDocument* document = poppler_document_new_from_bytes(data, nullptr, &error);
  g_bytes_unref(data);  // the document keeps its own reference
  if (document == nullptr) {
    const bool locked = error != nullptr && error->domain == POPPLER_ERROR &&
                        error->code == POPPLER_ERROR_ENCRYPTED;
    if (error != nullptr) g_error_free(error);
    return tl::unexpected(locked ? Problem::encrypted : Problem::unreadable);
  }
  return std::unique_ptr<PdfDocument>(new PdfDocument(document));
}

PdfDocument::~PdfDocument() {
  if (const ExitGate::Pass pass = poppler().enter()) {
    g_object_unref(document_);
  } else {
    leaveToTheEnd(document_);
  }
}

int PdfDocument::pageCount() const {
  const ExitGate::Pass pass = poppler().enter();
  return pass ? poppler_document_get_n_pages(document_) : 0;
}

std::optional<PdfDocument::PageSize> PdfDocument::pageSize(int index) const {
  const ExitGate::Pass pass = poppler().enter();
  if (!pass || !hasPage(document_, index)) return std::nullopt;
  PopplerPage* page = poppler_document_get_page(document_, index);
  if (page == nullptr) return std::nullopt;
  PageSize size;
  poppler_page_get_size(page, &size.width, &size.height);
  g_object_unref(page);
  return size;
}

void PdfDocument::drawPage(int index, double scale, DrawContext& context) const {
  const ExitGate::Pass pass = poppler().enter();
  if (!pass || !hasPage(document_, index)) return;
  PopplerPage* page = poppler_document_get_page(document_, index);
  if (page == nullptr) return;
  PageSize size;
  poppler_page_get_size(page, &size.width, &size.height);
  cairo_t* cr = context.native();
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  cairo_rectangle(cr, 0, 0, size.width, size.height);
  cairo_clip(cr);
  poppler_page_render(page, cr);
  cairo_restore(cr);
  g_object_unref(page);
}

std::optional<std::string> PdfDocument::screenPicture(int index, int width, int height) const {
  const ExitGate::Pass pass = poppler().enter();
  if (!pass || !hasPage(document_, index) || width < 1 || height < 1) return std::nullopt;
  PopplerPage* page = poppler_document_get_page(document_, index);
  if (page == nullptr) return std::nullopt;
  PageSize size;
  poppler_page_get_size(page, &size.width, &size.height);
  if (!(size.width > 0) || !(size.height > 0) || !std::isfinite(size.width) ||
      !std::isfinite(size.height)) {
    g_object_unref(page);
    return std::nullopt;
  }
  const std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  const std::unique_ptr<cairo_t, ContextDestroy> context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  const double scale = screenScale(size.width, size.height, width, height);
  cairo_translate(cr, (width - size.width * scale) / 2, (height - size.height * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_rectangle(cr, 0, 0, size.width, size.height);
  cairo_clip(cr);
  // Poppler draws the crop box from the origin, turned by the page's rotation.
  poppler_page_render(page, cr);
  g_object_unref(page);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  cairo_surface_flush(surface.get());
  std::string png;
  if (cairo_surface_write_to_png_stream(surface.get(), appendBytes, &png) != CAIRO_STATUS_SUCCESS) {
    return std::nullopt;
  }
  return png;
}

}  // namespace Platform
