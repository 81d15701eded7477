-- wrk script: sends the requests of a file made by sign_requests.py in turn,
-- each wrk thread its own share of the lines (so no two threads send the same
-- request), and counts answers that are not a success envelope.
--   wrk -t THREADS -s requests.lua URL -- FILE THREADS
local threads = {}
local counter = 0

function setup(thread)
  thread:set("id", counter)
  counter = counter + 1
  table.insert(threads, thread)
end

local requests = {}
local position = 0
failures = 0

function init(args)
  local shares = tonumber(args[2])
  local index = 0
  for text in io.lines(args[1]) do
    if index % shares == id then
      local method, target, token, body = text:match("^(%u+)\t([^\t]+)\t([^\t]*)\t(.*)$")
      local headers = {}
      if token ~= "" then headers["authorization"] = token end
      if method == "POST" then headers["Content-Type"] = "application/json" end
      requests[#requests + 1] = wrk.format(method, target, headers, body ~= "" and body or nil)
    end
    index = index + 1
  end
end

function request()
  position = position % #requests + 1
  return requests[position]
end

function response(status, headers, body)
  if status ~= 200 or body:sub(1, 10) ~= '{"code":0,' then
    failures = failures + 1
  end
end

function done(summary, latency, requests)
  local failed = 0
  for _, thread in ipairs(threads) do
    failed = failed + thread:get("failures")
  end
  local seconds = summary.duration / 1e6
  io.write(string.format("RESULT requests=%d rps=%.0f p50_ms=%.2f p99_ms=%.2f failed=%d socket_errors=%d\n",
    summary.requests, summary.requests / seconds, latency:percentile(50) / 1000, latency:percentile(99) / 1000,
    failed, summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.timeout))
end
