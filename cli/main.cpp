#include <cstdio>

int main()
{
    std::fputs("korvel-cli: not built yet\n", stderr);
    return 2;
}
