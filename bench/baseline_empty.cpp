// Baseline of peak memory: a C++ program that does nothing, with the
// standard streams set up as in any program that uses them.
#include <iostream>

int main() { return 0; }
