/*
 * Sets a WARN minimum before port_run logs, so its INFO write is dropped.
 */
#include <android/log.h>

int port_run(void);

int main(void)
{
    __android_log_set_minimum_priority(ANDROID_LOG_WARN);
    return port_run();
}
