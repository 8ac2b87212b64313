/*
 * Runs the application and returns its result as exit code.
 */
#include "QovVovividir/TessaryApp/TessaryApp.h"

int main(int argc, char** argv) { return QovVovividir::TessaryApp::run(argc, argv); }
