/*
 * Turns an error number into a short Russian phrase through one switch. Numbers the switch does
 * not list go to the platform's own lookup, and only when that has no text does the message fall
 * back to the bare number.
 */
#include "common/system_error_text.h"

#include <cerrno>

#include "common/platform.h"

namespace common {

std::string systemErrorText(int error) {
    switch (error) {
        case ENOENT:
            return "нет такого файла или папки";
        case ENOTDIR:
            return "часть пути не является папкой";
        case EISDIR:
            return "это папка, а не файл";
        // Both refusals read alike to the user, so they share one text.
        case EACCES:
        case EPERM:
            return "нет доступа";
        case EROFS:
            return "файловая система только для чтения";
        case ENOSPC:
            return "нет места на диске";
        case EFBIG:
            return "файл слишком велик";
        case EEXIST:
            return "файл уже существует";
        case ENAMETOOLONG:
            return "слишком длинное имя файла";
        case ELOOP:
            return "слишком много символических ссылок в пути";
        case EMFILE:
        case ENFILE:
            return "открыто слишком много файлов";
        case ENOMEM:
            return "недостаточно памяти";
        case EIO:
            return "ошибка ввода-вывода";
        case EBUSY:
        case ETXTBSY:
            return "файл занят";
        case EXDEV:
            return "файл на другой файловой системе";
        case EINVAL:
            return "недопустимый аргумент";
        default:
            // value_or takes a finished string, so the fallback is built even when the platform
            // has a text. With none for 9999, the result is "системная ошибка № 9999".
            return systemSpecificErrorText(error).value_or("системная ошибка № " +
                                                           std::to_string(error));
    }
}

}  // namespace common
