// Font configurations keep a little memory inside fontconfig after they are destroyed (about
// 15 kB per face loaded, measured); it is not ours to free, and the leak checker is told so in
// the test programs that load faces through fontconfig (this one, Platform's, InputKit's,
// StreamEngine's and the views' integration tests).
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
