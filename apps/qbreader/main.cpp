// Starts the eBook reader.
#include "reader/readerstart.h"

int main(int argc, char *argv[])
{
    return RunReader(argc, argv);
}
