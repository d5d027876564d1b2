// Entry point of the program; for now it reports that the libraries were built.
#include <cstdio>

int main()
{
    std::puts("davo: numeric, support, framework and engine libraries built; the program's windows are not available yet.");
    return 0;
}
