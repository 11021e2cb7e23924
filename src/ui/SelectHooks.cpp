/*
 * Holds the one shared set of hooks, built on first use.
 */
#include "ui/SelectHooks.h"

SelectHooks& SelectHooks::instance() {
  static SelectHooks hooks;
  return hooks;
}
