#pragma once

#include <vector>

// Texts and what the redaction makes of them, shared by the tests of the redaction and of the
// service log (which must write every one of them as a line that still parses).
namespace RedactionCases {

struct Case {
  const char* input;
  const char* redacted;
};

inline const std::vector<Case> streamingAddresses = {
    {"rtmp://live.example.com/app/abc123", "rtmp://live.example.com/(hidden)"},
    {"rtmps://live-api-s.facebook.com:443/rtmp/FB-1-2-x",
     "rtmps://live-api-s.facebook.com:443/(hidden)"},
    {"srt://ingest.example.net:9000", "srt://ingest.example.net:9000/(hidden)"},
    {"rtsp://user:pa55@camera.local/stream1", "rtsp://camera.local/(hidden)"},
    {"RTMP://Host.Example/x", "RTMP://Host.Example/(hidden)"},
    {"rtmp://host?key=abc&x=1", "rtmp://host/(hidden)"},
    {"send to rtmp://a.example/live/k now", "send to rtmp://a.example/(hidden) now"},
    {R"j({"url":"rtmp://a.example/live/k","n":1})j",
     R"j({"url":"rtmp://a.example/(hidden)","n":1})j"},
    {R"j(\"rtmp://a.example/live/k\")j", R"j(\"rtmp://a.example/(hidden)\")j"},
    {"http://example.com/rtmp://x", "http://example.com/rtmp://x/(hidden)"},
};

inline const std::vector<Case> credentials = {
    {"Authorization: Bearer abc.def-ghi", "Authorization: Bearer (hidden)"},
    {"bEaReR \t  xyz rest", "Bearer (hidden) rest"},
    {R"j({"h":"Bearer abc"})j", R"j({"h":"Bearer (hidden)"})j"},
    {"Authorization: Basic dXNlcjpwYXNz", "Authorization: Basic (hidden)"},
    {R"j({"Authorization":"Basic dXNlcjpwYXNz"})j", R"j({"Authorization":"Basic (hidden)"})j"},
    {"authorization=basic dXNlcjpwYXNz", "authorization=Basic (hidden)"},
    {"Basic settings stay", "Basic settings stay"},
};

inline const std::vector<Case> namedSecrets = {
    {R"j({"streamKey":"abc-123"})j", R"j({"streamKey":"(hidden)"})j"},
    {R"j({"stream_name":"sunday","x":"y"})j", R"j({"stream_name":"(hidden)","x":"y"})j"},
    {"stream key = abc def", "stream key = (hidden) def"},
    {"Stream-ID:42, next", "Stream-ID:(hidden), next"},
    {"publishing name=live&x=1", "publishing name=(hidden)&x=1"},
    {"publishname: a;b", "publishname: (hidden);b"},
    {"password='hunter2'", "password='(hidden)'"},
    {"TOKEN=a{b", "TOKEN=(hidden){b"},
    {"secret: [1]", "secret: [1]"},
    {R"j({\"token\":\"abc\"})j", R"j({\"token\":\"(hidden)\"})j"},
    // Raw text has no structure: an unquoted value takes what follows up to a stop.
    {R"j({"streamId":1}})j", R"j({"streamId":(hidden))j"},
    {"tokens: 5, tokenizer=x", "tokens: 5, tokenizer=x"},
};

inline const std::vector<Case> secretNameForms = {
    {"access_token=abc", "access_token=(hidden)"},
    {"accesstoken: abc", "accesstoken: (hidden)"},
    {R"j({"refresh_token":"r1","expires_in":3600})j",
     R"j({"refresh_token":"(hidden)","expires_in":3600})j"},
    {R"j({"client_secret":"s"})j", R"j({"client_secret":"(hidden)"})j"},
    {R"j({"clientSecret":"s"})j", R"j({"clientSecret":"(hidden)"})j"},
    {"api_key=k1 apiKey=k2 apikey=k3", "api_key=(hidden) apiKey=(hidden) apikey=(hidden)"},
    {"X-Api-Key: k", "X-Api-Key: (hidden)"},
    {"callback#access_token=abc&state=1", "callback#access_token=(hidden)&state=1"},
};

inline const std::vector<Case> webAddressQueries = {
    {"https://up.example.com/part/3?X-Amz-Signature=abc&X-Amz-Credential=d",
     "https://up.example.com/part/3?(hidden)"},
    {R"j({"u":"https://h.example/p?sig=1"})j", R"j({"u":"https://h.example/p?(hidden)"})j"},
    {"https://example.com/page#top", "https://example.com/page#top"},
    {"https://example.com/?", "https://example.com/?"},
};

inline const std::vector<Case> streamAndGroupedKeys = {
    {"key FB-1234567890-0-AbCd_ef-9 end", "key (hidden) end"},
    {"fb-12-3-x", "(hidden)"},
    {"FB-12-x-y", "FB-12-x-y"},
    {"abcd-EFGH-1234-mnop", "(hidden)"},
    {"abcd-efgh-ijkl-mnop-qrst-uvwx", "(hidden)"},
    {"aaaa-bbbb-cccc-dddd-eeee-ffff-gggg", "(hidden)-gggg"},
    {"abcd-efgh-ijkl", "abcd-efgh-ijkl"},
    {"abcd-efgh-ijkl-mnopq", "abcd-efgh-ijkl-mnopq"},
    {"6B29FC40-CA47-1067-B31D-00DD010662DA", "6B29FC40-CA47-1067-B31D-00DD010662DA"},
};

inline const std::vector<Case> unchanged = {
    {"", ""},
    {"Service opened at 10:15 with 3 cameras", "Service opened at 10:15 with 3 cameras"},
    {"Gottesdienst – Grüße aus Zürich 🎉", "Gottesdienst – Grüße aus Zürich 🎉"},
    {R"j({"kind":"note","t":"2025-01-05T10:15:30.000Z"})j",
     R"j({"kind":"note","t":"2025-01-05T10:15:30.000Z"})j"},
};

inline std::vector<Case> all() {
  std::vector<Case> cases;
  for (const auto* table : {&streamingAddresses, &credentials, &namedSecrets, &secretNameForms,
                            &webAddressQueries, &streamAndGroupedKeys, &unchanged}) {
    cases.insert(cases.end(), table->begin(), table->end());
  }
  return cases;
}

}  // namespace RedactionCases
