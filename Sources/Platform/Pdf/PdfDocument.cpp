#include "Platform/Pdf/PdfDocument.h"

#include <cairo.h>
#include <poppler.h>

#include "Platform/Draw/DrawContext.h"

namespace Platform {

tl::expected<std::unique_ptr<PdfDocument>, PdfDocument::Problem> PdfDocument::fromData(
    std::string_view bytes) {
  if (bytes.size() > largestFile) return tl::unexpected(Problem::tooLarge);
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

PdfDocument::~PdfDocument() { g_object_unref(document_); }

int PdfDocument::pageCount() const { return poppler_document_get_n_pages(document_); }

std::optional<PdfDocument::PageSize> PdfDocument::pageSize(int index) const {
  if (index < 0 || index >= pageCount()) return std::nullopt;
  PopplerPage* page = poppler_document_get_page(document_, index);
  if (page == nullptr) return std::nullopt;
  PageSize size;
  poppler_page_get_size(page, &size.width, &size.height);
  g_object_unref(page);
  return size;
}

void PdfDocument::drawPage(int index, double scale, DrawContext& context) const {
  if (index < 0 || index >= pageCount()) return;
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

}  // namespace Platform
