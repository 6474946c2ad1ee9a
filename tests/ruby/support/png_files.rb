# Tiny PNG files for the image tests, written and read with Zlib alone: 8-bit RGB or RGBA,
# not interlaced. Pixels are [r, g, b] or [r, g, b, a] arrays, rows top first.
require "zlib"

module PngFiles
  SIGNATURE = "\x89PNG\r\n\x1a\n".b

  def self.chunk(type, data)
    [data.bytesize].pack("N") + type + data + [Zlib.crc32(type + data)].pack("N")
  end

  def self.write(path, rows)
    alpha = rows.flatten(1).any? { |p| p.size == 4 }
    channels = alpha ? 4 : 3
    raw = rows.map { |row| "\0".b + row.map { |p| (p + [255])[0, channels].pack("C*") }.join }.join
    ihdr = [rows.first.size, rows.size, 8, alpha ? 6 : 2, 0, 0, 0].pack("NNCCCCC")
    File.binwrite(path, SIGNATURE + chunk("IHDR", ihdr) + chunk("IDAT", Zlib::Deflate.deflate(raw)) + chunk("IEND", ""))
  end

  # [width, height, colour type, rows of pixels]
  def self.read(path)
    data = File.binread(path)
    raise "not a PNG: #{path}" unless data.start_with?(SIGNATURE)
    pos = 8
    idat = "".b
    width = height = type = nil
    while pos < data.bytesize
      length, kind = data[pos, 8].unpack("Na4")
      body = data[pos + 8, length]
      width, height, _depth, type = body.unpack("NNCC") if kind == "IHDR"
      idat << body if kind == "IDAT"
      pos += 12 + length
    end
    channels = { 2 => 3, 6 => 4 }.fetch(type)
    [width, height, type, unfilter(Zlib::Inflate.inflate(idat).bytes, width, height, channels)]
  end

  def self.unfilter(bytes, width, height, channels)
    stride = width * channels
    previous = Array.new(stride, 0)
    (0...height).map do |y|
      filter = bytes[y * (stride + 1)]
      line = bytes[y * (stride + 1) + 1, stride]
      line.each_index do |i|
        a = i >= channels ? line[i - channels] : 0
        b = previous[i]
        c = i >= channels ? previous[i - channels] : 0
        line[i] = (line[i] + case filter
                             when 0 then 0
                             when 1 then a
                             when 2 then b
                             when 3 then (a + b) / 2
                             else paeth(a, b, c)
                             end) & 0xFF
      end
      previous = line
      line.each_slice(channels).to_a
    end
  end

  def self.paeth(a, b, c)
    p = a + b - c
    pa = (p - a).abs
    pb = (p - b).abs
    pc = (p - c).abs
    return a if pa <= pb && pa <= pc
    pb <= pc ? b : c
  end
end
