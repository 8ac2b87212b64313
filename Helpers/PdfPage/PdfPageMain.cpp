// tessary-pdf-page: draws one page of a PDF from outside, in a process of its own.
#include "Platform/Pdf/PdfPageProgram.h"

int main(int argc, char** argv) { return Platform::PdfPageProgram::run(argc, argv); }
