#include "pagetemplates.h"
