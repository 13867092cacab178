// How the reply window finds the upload (reply) file: chosen for it, asked each time, or one
// fixed name.
#pragma once

enum UploadType : unsigned char {
  UPLOAD_AUTOMATIC = 0,
  UPLOAD_ASK = 1,
  UPLOAD_FIXED = 2,
};
