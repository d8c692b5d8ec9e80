/*
 * Drains the log history into one byte array, a newline after each line; raw bytes spare the text
 * a conversion to a Java string.
 */
#include "com_quelm_host_SystemLog.h"
#include "host/LogHistory.h"

JNIEXPORT jbyteArray JNICALL Java_com_quelm_host_SystemLog_takeBytes(JNIEnv* env, jclass) {
  std::string text;
  for (const std::string& line : host::takeLogLines()) text += line + '\n';
  const auto size = static_cast<jsize>(text.size());
  jbyteArray bytes = env->NewByteArray(size);
  if (bytes) env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(text.data()));
  return bytes;
}
