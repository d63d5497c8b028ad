#include "freedmemory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace korvel {

void returnFreedMemory()
{
#ifdef __GLIBC__
    // glibc returns the top of its main heap by itself, but not the free
    // pages below a block still in use, nor those of its other arenas.
    malloc_trim(0);
#endif
}

} // namespace korvel
