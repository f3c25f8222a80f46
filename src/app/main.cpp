#include <cstdio>

int main()
{
    std::puts("Lumivault 6.0");
    return 0;
}
