#include "editor/app/startup.h"

int main(int argc, char** argv) { return run_vorlex(argc, argv); }
