/*
 * Adds the bytes allocated within malloc's arenas to those in blocks mapped separately.
 */
#include <malloc.h>

#include "com_quelm_host_NativeHeap.h"

JNIEXPORT jlong JNICALL Java_com_quelm_host_NativeHeap_bytesInUse(JNIEnv*, jclass) {
  const struct mallinfo2 usage = mallinfo2();
  return static_cast<jlong>(usage.uordblks + usage.hblkhd);
}
