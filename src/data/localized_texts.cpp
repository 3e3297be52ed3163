/*
 * Holds the one shared text block, built on the first call.
 */
#include "data/localized_texts.h"

LocalizedTexts& LocalTexts() {
  static LocalizedTexts texts;
  return texts;
}
