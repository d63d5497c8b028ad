#include "titles.h"
