#include "projectfiles.h"
