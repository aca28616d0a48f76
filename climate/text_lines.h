// The lines of a text held in memory, numbered from 1, without their ends
// (LF or CR LF).
#pragma once

#include <string_view>

namespace tarvelo {

class RigheTesto {
  public:
    explicit RigheTesto(std::string_view testo) : testo_(testo) {}

    // False at the end of the text.
    bool prossima(std::string_view& riga) {
        if (pos_ >= testo_.size())
            return false;
        const std::size_t lf = testo_.find('\n', pos_);
        const std::size_t fine = lf == std::string_view::npos ? testo_.size() : lf;
        riga = testo_.substr(pos_, fine - pos_);
        pos_ = lf == std::string_view::npos ? testo_.size() : lf + 1;
        if (!riga.empty() && riga.back() == '\r')
            riga.remove_suffix(1);
        ++numero_;
        return true;
    }
    long long numero() const { return numero_; }

  private:
    std::string_view testo_;
    std::size_t pos_ = 0;
    long long numero_ = 0;
};

} // namespace tarvelo
