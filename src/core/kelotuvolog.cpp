/*
 * Defines lcKelo. Its debug messages stay off until enabled.
 */
#include "kelotuvolog.h"

Q_LOGGING_CATEGORY(lcKelo, "kelotuvo", QtInfoMsg)
